#include "modules/loader/glib_bmp_loader.h"

#include <vector>

#include "foundation/binary_io.h"
#include "imaging/bg_loaders.h"
#include "imaging/picture_status.h"

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kRgb = 0;
constexpr uint32_t kBitFields = 3;

// What the headers say about the pixels.
struct BmpLayout {
    int64_t width = 0;
    int64_t height = 0;  // negative: rows run top-down
    uint32_t bits = 0;
    uint32_t compression = kRgb;
    uint32_t paletteCount = 0;
    uint32_t paletteEntrySize = 4;
    uint32_t masks[4] = {};  // red, green, blue, alpha
    uint32_t pixelOffset = 0;
    uint32_t headerSize = 0;
};

uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

GResult ReadLayout(const std::vector<uint8_t>& bytes, BmpLayout& layout) {
    if (bytes.size() < kFileHeaderSize + 4) return kGPicTruncated;
    layout.pixelOffset = LoadLE32(bytes.data() + 10);
    const uint8_t* info = bytes.data() + kFileHeaderSize;
    layout.headerSize = LoadLE32(info);
    if (layout.headerSize != kCoreHeaderSize && layout.headerSize < kInfoHeaderSize) return kGPicDamaged;
    if (uint64_t(kFileHeaderSize) + layout.headerSize > bytes.size()) return kGPicTruncated;
    if (layout.headerSize == kCoreHeaderSize) {
        layout.width = U16(info + 4);
        layout.height = U16(info + 6);
        layout.bits = U16(info + 10);
        layout.paletteEntrySize = 3;
    } else {
        layout.width = int32_t(LoadLE32(info + 4));
        layout.height = int32_t(LoadLE32(info + 8));
        layout.bits = U16(info + 14);
        layout.compression = LoadLE32(info + 16);
        layout.paletteCount = LoadLE32(info + 32);
        // Masks sit in the header from its version 2 on, or just after a plain info header.
        const uint32_t maskCount = layout.headerSize >= 56 ? 4 : layout.headerSize >= 52 ? 3 : 0;
        for (uint32_t i = 0; i < maskCount; ++i) layout.masks[i] = LoadLE32(info + 40 + 4 * i);
        if (layout.compression == kBitFields && maskCount == 0) {
            if (uint64_t(kFileHeaderSize) + kInfoHeaderSize + 12 > bytes.size()) return kGPicTruncated;
            for (uint32_t i = 0; i < 3; ++i) layout.masks[i] = LoadLE32(info + 40 + 4 * i);
        }
    }
    return kGOk;
}

// The supported variants; kGPicUnsupported for the others.
GResult CheckVariant(const BmpLayout& layout) {
    const bool paletted = layout.bits == 1 || layout.bits == 4 || layout.bits == 8;
    if (!paletted && layout.bits != 24 && layout.bits != 32) return kGPicUnsupported;
    if (layout.compression == kRgb) return kGOk;
    const bool standardMasks =
        layout.masks[0] == 0x00FF0000u && layout.masks[1] == 0x0000FF00u && layout.masks[2] == 0x000000FFu &&
        (layout.masks[3] == 0 || layout.masks[3] == 0xFF000000u);
    return layout.compression == kBitFields && layout.bits == 32 && standardMasks ? kGOk : kGPicUnsupported;
}

// The palette as 0xFFRRGGBB values; kGPicDamaged when it claims more entries than the
// pixel size can index, kGPicTruncated when it runs past the data.
GResult ReadPalette(const std::vector<uint8_t>& bytes, const BmpLayout& layout, std::vector<uint32_t>& palette) {
    if (layout.bits > 8) return kGOk;
    const uint32_t capacity = 1u << layout.bits;
    const uint32_t count = layout.paletteCount ? layout.paletteCount : capacity;
    if (count > capacity) return kGPicDamaged;
    const uint64_t start = uint64_t(kFileHeaderSize) + layout.headerSize +
                           (layout.compression == kBitFields && layout.headerSize == kInfoHeaderSize ? 12 : 0);
    if (start + uint64_t(count) * layout.paletteEntrySize > bytes.size()) return kGPicTruncated;
    palette.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* e = bytes.data() + start + uint64_t(i) * layout.paletteEntrySize;
        palette[i] = 0xFF000000u | uint32_t(e[2]) << 16 | uint32_t(e[1]) << 8 | e[0];
    }
    return kGOk;
}

// One row of the file into one row of the image; false for a palette index past the palette.
bool DecodeRow(const uint8_t* in, uint32_t* out, int32_t width, const BmpLayout& layout,
               const std::vector<uint32_t>& palette, bool alpha) {
    switch (layout.bits) {
    case 32:
        for (int32_t x = 0; x < width; ++x) out[x] = LoadLE32(in + 4 * x) | (alpha ? 0 : 0xFF000000u);
        return true;
    case 24:
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* p = in + 3 * x;
            out[x] = 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        }
        return true;
    default: {
        const uint32_t perByte = 8 / layout.bits;
        const uint32_t mask = (1u << layout.bits) - 1;
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t shift = 8 - layout.bits * (uint32_t(x) % perByte + 1);
            const uint32_t index = (in[uint32_t(x) / perByte] >> shift) & mask;
            if (index >= palette.size()) return false;
            out[x] = palette[index];
        }
        return true;
    }
    }
}

}  // namespace

GResult GLibBmpLoader::Load(IGStream* stream, IGBg** out, int32_t) {
    if (!stream || !out) return kGFail;
    std::vector<uint8_t> bytes;
    GResult result = ReadAll(stream, bytes);
    if (GFailed(result)) return result;
    BmpLayout layout;
    if (GFailed(result = ReadLayout(bytes, layout)) || GFailed(result = CheckVariant(layout))) return result;
    const bool topDown = layout.height < 0;
    const int64_t height = topDown ? -layout.height : layout.height;
    if (layout.width < 1 || height < 1) return kGPicDamaged;
    if (!IsPictureSizeAllowed(layout.width, height)) return kGPicTooLarge;
    const uint64_t stride = (uint64_t(layout.width) * layout.bits + 31) / 32 * 4;
    if (uint64_t(layout.pixelOffset) + stride * uint64_t(height) > bytes.size()) return kGPicTruncated;
    std::vector<uint32_t> palette;
    if (GFailed(result = ReadPalette(bytes, layout, palette))) return result;

    const bool alpha = layout.bits == 32 && layout.masks[3] == 0xFF000000u;
    ref_ptr<IGBg> image;
    if (GFailed(result = NewPicture(layout.width, height, alpha, image))) return result;
    uint32_t* const* rows = image->GetLines();
    for (int64_t row = 0; row < height; ++row) {
        const uint8_t* in = bytes.data() + layout.pixelOffset + stride * uint64_t(row);
        uint32_t* target = rows[topDown ? row : height - 1 - row];
        if (!DecodeRow(in, target, int32_t(layout.width), layout, palette, alpha)) return kGPicDamaged;
    }
    return HandOutBg(image, out);
}
