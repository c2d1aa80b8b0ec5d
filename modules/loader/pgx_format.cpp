/*
 * Reads and writes the picture file format. Reading goes through ReadPgxHeader, ReadPgxBody and
 * DecodePgxPixels in that order: the first two advance the same stream, and the header they share
 * sets the size of each block and of the decoded pixels. WritePgx produces the same layout in one
 * call. Sizes are compared with what the stream holds before memory is allocated for them.
 */
#include "modules/loader/pgx_format.h"

#include <zstd.h>

#include <bit>
#include <cstring>
#include <vector>

#include "foundation/binary_io.h"
#include "imaging/picture_status.h"

// Pixels travel as they lie in memory: 0xAARRGGBB values, which are little-endian bytes
// B, G, R, A only on a little-endian machine.
static_assert(std::endian::native == std::endian::little, "the pixel block is written from memory");

namespace {

// A position at or past the end counts as nothing left, where a plain unsigned subtraction would
// wrap to a huge number.
uint32_t Remaining(IGStream* stream) {
    const uint32_t size = stream->GetSize(), position = stream->Tell();
    return size > position ? size - position : 0;
}

}  // namespace

bool IsPgxMagic(const uint8_t* bytes, uint32_t count) {
    return bytes && count >= 4 && std::memcmp(bytes, pgx::kMagic, 4) == 0;
}

[[nodiscard]] GResult ReadPgxHeader(IGStream* stream, PgxHeader& header) {
    uint8_t bytes[pgx::kHeaderSize];
    if (!stream) return kGFail;
    if (stream->Read(bytes, pgx::kHeaderSize) != pgx::kHeaderSize) return kGPicTruncated;
    if (!IsPgxMagic(bytes, pgx::kHeaderSize)) return kGPicDamaged;
    if (LoadLE16(bytes + 4) != pgx::kVersion) return kGPicUnsupported;
    const uint8_t alpha = bytes[6];
    // Only 0 and 1 are valid alpha flags, and the byte after it is reserved as 0.
    if (alpha > 1 || bytes[7] != 0) return kGPicDamaged;
    const uint32_t width = LoadLE32(bytes + 8), height = LoadLE32(bytes + 12);
    // A zero side is damage; other sizes that are refused count as too large.
    if (!IsPictureSizeAllowed(width, height)) return width && height ? kGPicTooLarge : kGPicDamaged;
    header.width = int32_t(width);
    header.height = int32_t(height);
    header.alpha = alpha;
    header.infoSize = LoadLE32(bytes + 16);
    header.pixelSize = LoadLE32(bytes + 20);
    // Added in 64 bits because the sum can overflow: 0xFFFFFFFF + 1 would wrap to 0 in 32 bits and
    // pass. Bytes beyond both blocks are accepted.
    if (uint64_t(header.infoSize) + header.pixelSize > Remaining(stream)) return kGPicTruncated;
    return kGOk;
}

namespace {

// Widened before multiplying, so the product is not computed in 32 bits; 640 × 480 gives 1,228,800
// bytes.
size_t PixelBytes(const PgxHeader& header) { return size_t(header.width) * size_t(header.height) * 4; }

}  // namespace

// Expects the stream just after the header. What body held before is dropped first, and after a
// failure it may be partly filled.
[[nodiscard]] GResult ReadPgxBody(IGStream* stream, const PgxHeader& header, PgxBody& body) {
    body.info.Release();
    body.packed.clear();
    if (!stream) return kGFail;
    // Checked again here, so the allocations below stay within what the stream holds even if the
    // header was filled in some other way.
    if (uint64_t(header.infoSize) + header.pixelSize > Remaining(stream)) return kGPicTruncated;
    if (header.infoSize) {
        body.info = NewBuffer();
        if (!body.info) return kGFail;
        (void)body.info->Alloc(header.infoSize);  // infallible
        if (stream->Read(body.info->GetData(), header.infoSize) != header.infoSize) return kGPicTruncated;
        // The node is rebuilt from the image when the picture gets it; check it loads now,
        // so that a damaged one fails the picture instead of vanishing.
        ref_ptr<IGCDBNode> probe = NewCDBNode();
        // A load result of 0 means failure; the probe itself is thrown away.
        if (!probe || probe->LoadFromBuffer(body.info.Get()) == 0) return kGPicDamaged;
    }
    body.packed.resize(header.pixelSize);
    if (stream->Read(body.packed.data(), header.pixelSize) != header.pixelSize) return kGPicTruncated;
    // The first test refuses bytes after the frame, the second a frame whose declared size differs
    // or is absent. The error codes of both calls are huge values that match neither size, so an
    // empty block fails here as well.
    if (ZSTD_findFrameCompressedSize(body.packed.data(), body.packed.size()) != body.packed.size() ||
        ZSTD_getFrameContentSize(body.packed.data(), body.packed.size()) != PixelBytes(header))
        return kGPicDamaged;
    return kGOk;
}

// The caller provides room for width × height values at pixels.
[[nodiscard]] GResult DecodePgxPixels(const PgxHeader& header, const PgxBody& body, uint32_t* pixels) {
    if (!pixels) return kGFail;
    const size_t expected = PixelBytes(header);
    // The capacity passed is the exact picture size, so a frame that unpacks to more gives an
    // error and does not write past the end.
    const size_t produced = ZSTD_decompress(pixels, expected, body.packed.data(), body.packed.size());
    if (ZSTD_isError(produced) || produced != expected) return kGPicDamaged;
    return kGOk;
}

// Both blocks are prepared before anything is written, because the header in front of them carries
// their sizes. A failed write can leave a partial file in the stream.
[[nodiscard]] GResult WritePgx(IGStream* stream, IGBg* image, IGCDBNode* info, int level) {
    if (!stream || !image || !image->GetBits()) return kGFail;
    const GRect& rect = *image->GetRect();
    if (!IsPictureSizeAllowed(rect.Width(), rect.Height())) return kGPicTooLarge;
    const size_t rowBytes = size_t(rect.Width()) * 4;
    std::vector<uint8_t> plain(rowBytes * size_t(rect.Height()));
    const uint32_t* const* rows = image->GetLines();
    // Gathers the rows through the line pointers into one run without padding: at width 3 a row is
    // 12 bytes, and row 2 starts at byte 24.
    for (int32_t y = 0; y < rect.Height(); ++y) std::memcpy(plain.data() + rowBytes * size_t(y), rows[y], rowBytes);
    std::vector<uint8_t> packed(ZSTD_compressBound(plain.size()));
    const size_t packedSize = ZSTD_compress(packed.data(), packed.size(), plain.data(), plain.size(), level);
    // The header stores this size in 32 bits.
    if (ZSTD_isError(packedSize) || packedSize > UINT32_MAX) return kGFail;

    ref_ptr<IGBuffer> node;
    // Size 0 marks a file without a node, and node is then not touched below.
    const uint32_t infoSize = info ? info->SaveToBuffer(node) : 0;
    std::vector<uint8_t> head;
    ByteWriter out(head);
    out.Bytes(pgx::kMagic, 4);
    // Low byte first, as ReadPgxHeader loads it: version 1 becomes 01 00.
    out.Byte(uint8_t(pgx::kVersion));
    out.Byte(uint8_t(pgx::kVersion >> 8));
    out.Byte(image->HasAlpha() == 1 ? 1 : 0);
    out.Byte(0);
    out.U32(uint32_t(rect.Width()));
    out.U32(uint32_t(rect.Height()));
    out.U32(infoSize);
    out.U32(uint32_t(packedSize));
    if (stream->Write(head.data(), uint32_t(head.size())) != head.size()) return kGFail;
    if (infoSize && stream->Write(node->GetData(), infoSize) != infoSize) return kGFail;
    if (stream->Write(packed.data(), uint32_t(packedSize)) != packedSize) return kGFail;
    return kGOk;
}
