#include "modules/loader/glib_bmp_loader.h"

#include <algorithm>
#include <vector>

#include "foundation/binary_io.h"
#include "imaging/bg_loaders.h"
#include "imaging/picture_status.h"

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kRgb = 0;
constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
constexpr uint32_t kBitFields = 3;

// One colour channel of a direct-colour pixel: where its bits sit, and how many.
struct Channel {
    uint32_t shift = 0;
    uint32_t width = 0;  // 0: the pixel has no such channel

    // The channel's value of a pixel, scaled to 0..255 and rounded.
    uint32_t Of(uint32_t pixel) const {
        const uint64_t max = (uint64_t(1) << width) - 1;
        return uint32_t((((pixel >> shift) & max) * 255 + max / 2) / max);
    }
};

// What the headers say about the pixels.
struct BmpLayout {
    int64_t width = 0;
    int64_t height = 0;  // negative: rows run top-down
    uint32_t bits = 0;
    uint32_t compression = kRgb;
    uint32_t paletteCount = 0;
    uint32_t paletteEntrySize = 4;
    uint32_t masks[4] = {};  // red, green, blue, alpha
    Channel channels[4];     // the masks as channels, for 16- and 32-bit pixels
    uint32_t pixelOffset = 0;
    uint32_t headerSize = 0;
};

[[nodiscard]] GResult ReadLayout(const std::vector<uint8_t>& bytes, BmpLayout& layout) {
    if (bytes.size() < kFileHeaderSize + 4) return kGPicTruncated;
    layout.pixelOffset = LoadLE32(bytes.data() + 10);
    const uint8_t* info = bytes.data() + kFileHeaderSize;
    layout.headerSize = LoadLE32(info);
    if (layout.headerSize != kCoreHeaderSize && layout.headerSize < kInfoHeaderSize) return kGPicDamaged;
    if (uint64_t(kFileHeaderSize) + layout.headerSize > bytes.size()) return kGPicTruncated;
    if (layout.headerSize == kCoreHeaderSize) {
        layout.width = LoadLE16(info + 4);
        layout.height = LoadLE16(info + 6);
        layout.bits = LoadLE16(info + 10);
        layout.paletteEntrySize = 3;
    } else {
        layout.width = int32_t(LoadLE32(info + 4));
        layout.height = int32_t(LoadLE32(info + 8));
        layout.bits = LoadLE16(info + 14);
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

// The masks as channels: each one run of set bits inside the pixel, none sharing a bit, a
// colour in each of the first three.
bool SetChannels(BmpLayout& layout) {
    uint32_t used = 0;
    for (int i = 0; i < 4; ++i) {
        const uint32_t mask = layout.masks[i];
        if (mask == 0) {
            if (i < 3) return false;
            continue;
        }
        Channel& c = layout.channels[i];
        c.shift = uint32_t(__builtin_ctz(mask));
        c.width = uint32_t(__builtin_popcount(mask));
        const bool contiguous = (uint64_t(mask) >> c.shift) == (uint64_t(1) << c.width) - 1;
        if (!contiguous || (mask & used) || (layout.bits < 32 && (mask >> layout.bits))) return false;
        used |= mask;
    }
    return true;
}

// The supported variants: palettes of 1, 4 and 8 bits, run-length 8 and 4 bits, 16 bits
// (5-5-5 when plain), 24 bits and 32 bits, and bit fields of 16 and 32 bits.
[[nodiscard]] GResult CheckVariant(BmpLayout& layout) {
    const bool paletted = layout.bits == 1 || layout.bits == 4 || layout.bits == 8;
    const bool direct = layout.bits == 16 || layout.bits == 32;
    switch (layout.compression) {
    case kRgb:
        if (layout.bits == 16) {
            const uint32_t fiveFiveFive[4] = {0x7C00, 0x03E0, 0x001F, 0};
            std::copy(fiveFiveFive, fiveFiveFive + 4, layout.masks);
        } else if (layout.bits == 32) {
            // Plain 32-bit pixels carry alpha only when a newer header names its mask.
            const uint32_t standard[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu,
                                          layout.masks[3] == 0xFF000000u ? 0xFF000000u : 0};
            std::copy(standard, standard + 4, layout.masks);
        } else if (!paletted && layout.bits != 24) {
            return kGPicUnsupported;
        }
        return !direct || SetChannels(layout) ? kGOk : kGPicDamaged;
    case kRle8:
    case kRle4:
        // Run-length pictures are stored bottom-up.
        if (layout.bits != (layout.compression == kRle8 ? 8u : 4u) || layout.height < 0) return kGPicDamaged;
        return kGOk;
    case kBitFields:
        if (!direct) return kGPicDamaged;
        return SetChannels(layout) ? kGOk : kGPicDamaged;
    default:
        return kGPicUnsupported;
    }
}

// The palette as 0xFFRRGGBB values; kGPicDamaged when it claims more entries than the
// pixel size can index, kGPicTruncated when it runs past the data.
[[nodiscard]] GResult ReadPalette(const std::vector<uint8_t>& bytes, const BmpLayout& layout, std::vector<uint32_t>& palette) {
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
               const std::vector<uint32_t>& palette) {
    switch (layout.bits) {
    case 16:
    case 32: {
        const Channel* c = layout.channels;
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t pixel = layout.bits == 16 ? LoadLE16(in + 2 * x) : LoadLE32(in + 4 * x);
            const uint32_t alpha = c[3].width ? c[3].Of(pixel) : 0xFF;
            out[x] = alpha << 24 | c[0].Of(pixel) << 16 | c[1].Of(pixel) << 8 | c[2].Of(pixel);
        }
        return true;
    }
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

// Walks run-length data, bottom row first, calling put(x, row from the bottom, palette
// index) for every pixel it sets inside the picture; pixels a run carries past the edge
// are dropped. The data ends at its end-of-picture mark or where its bytes end. Counts the
// pixels set; false for an index past the palette or an item cut short.
template <class Put>
bool WalkRunLength(const uint8_t* data, size_t size, const BmpLayout& layout, uint32_t paletteSize, uint64_t& set,
                   Put&& put) {
    const bool nibbles = layout.compression == kRle4;
    const int64_t width = layout.width;
    const int64_t height = layout.height;
    int64_t x = 0;
    int64_t y = 0;
    set = 0;
    const auto pixel = [&](uint32_t index) {
        if (index >= paletteSize) return false;
        if (x < width && y < height) {
            put(x, y, index);
            ++set;
        }
        ++x;
        return true;
    };
    size_t at = 0;
    while (at + 2 <= size && y < height) {
        const uint32_t count = data[at];
        const uint32_t value = data[at + 1];
        at += 2;
        if (count > 0) {
            // A run: one index, or two that take turns.
            for (uint32_t i = 0; i < count; ++i)
                if (!pixel(nibbles ? (i % 2 ? value & 0x0F : value >> 4) : value)) return false;
        } else if (value == 0) {  // end of the row
            x = 0;
            ++y;
        } else if (value == 1) {  // end of the picture
            break;
        } else if (value == 2) {  // a move right and up
            if (at + 2 > size) return false;
            x += data[at];
            y += data[at + 1];
            at += 2;
        } else {
            // Indexes as they are, padded to a 16-bit boundary.
            const size_t bytes = nibbles ? (value + 1) / 2 : value;
            if (at + bytes > size) return false;
            for (uint32_t i = 0; i < value; ++i) {
                const uint8_t b = data[at + (nibbles ? i / 2 : i)];
                if (!pixel(nibbles ? (i % 2 ? b & 0x0F : b >> 4) : b)) return false;
            }
            at += bytes + bytes % 2;
        }
    }
    return true;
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
    std::vector<uint32_t> palette;
    if (GFailed(result = ReadPalette(bytes, layout, palette))) return result;
    ref_ptr<IGBg> image;
    if (layout.compression == kRle8 || layout.compression == kRle4) {
        if (layout.pixelOffset > bytes.size()) return kGPicTruncated;
        const uint8_t* data = bytes.data() + layout.pixelOffset;
        const size_t size = bytes.size() - layout.pixelOffset;
        const auto paletteSize = uint32_t(palette.size());
        // A first walk checks the data and finds whether every pixel is set; pixels left
        // out show what lies below, so such a picture gets alpha with them transparent.
        uint64_t set = 0;
        if (!WalkRunLength(data, size, layout, paletteSize, set, [](int64_t, int64_t, uint32_t) {})) return kGPicDamaged;
        const bool complete = set == uint64_t(layout.width) * uint64_t(height);
        if (GFailed(result = NewPicture(layout.width, height, !complete, image))) return result;
        uint32_t* const* rows = image->GetLines();
        WalkRunLength(data, size, layout, paletteSize, set,
                      [&](int64_t x, int64_t y, uint32_t index) { rows[height - 1 - y][x] = palette[index]; });
        return HandOutBg(image, out);
    }
    const uint64_t stride = (uint64_t(layout.width) * layout.bits + 31) / 32 * 4;
    if (uint64_t(layout.pixelOffset) + stride * uint64_t(height) > bytes.size()) return kGPicTruncated;
    if (GFailed(result = NewPicture(layout.width, height, layout.channels[3].width != 0, image))) return result;
    uint32_t* const* rows = image->GetLines();
    for (int64_t row = 0; row < height; ++row) {
        const uint8_t* in = bytes.data() + layout.pixelOffset + stride * uint64_t(row);
        uint32_t* target = rows[topDown ? row : height - 1 - row];
        if (!DecodeRow(in, target, int32_t(layout.width), layout, palette)) return kGPicDamaged;
    }
    return HandOutBg(image, out);
}
