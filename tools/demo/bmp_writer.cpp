/*
 * Writes a 54-byte header and then the pixels straight into the caller's vector, which is left
 * empty on failure.
 */
#include "tools/demo/bmp_writer.h"

#include "foundation/binary_io.h"

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;

}  // namespace

bool EncodeBmp(IGBg* image, std::vector<uint8_t>& bytes) {
    bytes.clear();
    if (!image || !image->GetBits()) return false;
    const GSize size = *image->GetBufferSize();
    // Rounds up to a multiple of 4: a width of 5 gives 15 colour bytes and a 16-byte row, so one
    // zero is added below.
    const uint32_t rowBytes = (uint32_t(size.width) * 3 + 3) & ~3u;
    const uint32_t pixelBytes = rowBytes * uint32_t(size.height);
    ByteWriter w(bytes);
    w.Bytes("BM", 2);
    w.U32(kFileHeaderSize + kInfoHeaderSize + pixelBytes);
    w.U32(0);  // reserved
    // Where the pixels start: right after both headers, as 24-bit files need no palette.
    w.U32(kFileHeaderSize + kInfoHeaderSize);
    w.U32(kInfoHeaderSize);
    w.I32(size.width);
    w.I32(size.height);  // positive: bottom-up rows
    w.U16(1);            // planes
    w.U16(24);
    w.U32(0);  // no compression
    w.U32(pixelBytes);
    w.I32(2835);  // 72 dots per inch
    w.I32(2835);
    w.U32(0);
    w.U32(0);
    const uint32_t* const* lines = image->GetLines();
    // The image's last row goes first, to match the positive height.
    for (int32_t y = size.height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < size.width; ++x) {
            const uint32_t pixel = lines[y][x];
            // Low byte first gives the B, G, R order that BMP stores.
            w.Byte(uint8_t(pixel));
            w.Byte(uint8_t(pixel >> 8));
            w.Byte(uint8_t(pixel >> 16));
        }
        for (uint32_t pad = uint32_t(size.width) * 3; pad < rowBytes; ++pad) w.Byte(0);
    }
    return true;
}
