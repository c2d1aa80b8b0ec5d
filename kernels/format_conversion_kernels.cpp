/*
 * Converts rows between packed pixels, 24-bit and 555 colour, grey bytes, dithered 16-bit or
 * cube-index output, and packed or palette indices. The plain forms work one pixel at a time on
 * small shared helpers and the lookup tables, and check no bounds, so callers size the rows and
 * palettes. The fill function puts every plain form in the conversion slots; the override then
 * replaces a few by CPU feature, so it has to run second.
 */
#include "kernels/format_conversion_kernels.h"

#include <cstring>

#include "imaging/cpu_features.h"
#include "imaging/kernel_lookup_tables.h"
#include "kernels/dithered_pixel.h"

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

using dithered_pixel::Blue;
using dithered_pixel::Green;
using dithered_pixel::Red;

// The weights add up to 256, so equal channels come back unchanged and the result never passes
// 255: white gives 255 × 256 >> 8 = 255, and pure red gives 13770 >> 8 = 53.
inline uint32_t Grey(uint32_t blue, uint32_t green, uint32_t red) { return (54 * red + 183 * green + 19 * blue) >> 8; }

// Repeating the top three bits at the bottom reaches both ends of the byte range: 0 stays 0, 16
// becomes 132 and 31 becomes 255.
inline uint32_t Widen5(uint32_t x) { return (x << 3) | (x >> 2); }

// The first pixel is the highest bit of its byte: pixel 10 is read from byte 1, shifted down by 5.
inline uint32_t Bit(const uint8_t* bits, int32_t i) { return (bits[i >> 3] >> (7 - (i & 7))) & 1; }
inline uint32_t Nibble(const uint8_t* nibbles, int32_t i) {
    const uint32_t byte = nibbles[i >> 1];
    // Even pixels take the high half of the byte, so an odd count leaves the last low half unread.
    return (i & 1) ? byte & 0x0F : byte >> 4;
}

}  // namespace

void BgrBytesToPixels(uint32_t* out, const uint8_t* in, int32_t count) {
    for (int32_t i = 0; i < count; ++i, in += 3)
        out[i] = kOpaque | uint32_t(in[2]) << 16 | uint32_t(in[1]) << 8 | in[0];
}

void Rgb555ToPixels(uint32_t* out, const uint16_t* in, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t w = in[i];
        // Bit 15 of the word is ignored and alpha is always 255.
        out[i] = kOpaque | Widen5((w >> 10) & 31) << 16 | Widen5((w >> 5) & 31) << 8 | Widen5(w & 31);
    }
}

void GreyBytesToPixels(uint32_t* out, const uint8_t* in, int32_t count) {
    for (int32_t i = 0; i < count; ++i) out[i] = kOpaque | in[i] * 0x010101u;
}

void CopyPixels(uint32_t* out, const uint32_t* in, int32_t count) {
    // memmove lets the rows overlap, and the test keeps a negative count from becoming a huge
    // size_t.
    if (count > 0) std::memmove(out, in, size_t(count) * 4);
}

void CopyPixelsOpaque(uint32_t* out, const uint32_t* in, int32_t count) {
    for (int32_t i = 0; i < count; ++i) out[i] = in[i] | kOpaque;
}

void CopyPixelsUnpremultiplied(uint32_t* out, const uint32_t* in, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t p = in[i];
        // The pixel's alpha picks the table row, which then maps all three colours; the alpha
        // itself is kept.
        const uint8_t* row = DivideTable[p >> 24];
        out[i] = (p & kOpaque) | uint32_t(row[Red(p)]) << 16 | uint32_t(row[Green(p)]) << 8 | row[Blue(p)];
    }
}

void PixelsToGrey(uint8_t* out, const uint32_t* in, int32_t count) {
    for (int32_t i = 0; i < count; ++i) out[i] = uint8_t(Grey(Blue(in[i]), Green(in[i]), Red(in[i])));
}

void BgrBytesToGrey(uint8_t* out, const uint8_t* in, int32_t count) {
    for (int32_t i = 0; i < count; ++i, in += 3) out[i] = uint8_t(Grey(in[0], in[1], in[2]));
}

void Rgb555ToGrey(uint8_t* out, const uint16_t* in, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t w = in[i];
        // The weights are 56, 187 and 21 times 1024 for red, green and blue, applied straight to
        // the 5-bit values: white gives 31 × 270336 >> 15 = 255. Widening first and calling Grey
        // is not equivalent, as full red gives 54 here but 53 there.
        out[i] = uint8_t((57344 * ((w >> 10) & 31) + 191488 * ((w >> 5) & 31) + 21504 * (w & 31)) >> 15);
    }
}

void GreySpan(uint32_t* pixels, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t p = pixels[i];
        pixels[i] = (p & kOpaque) | Grey(Blue(p), Green(p), Red(p)) * 0x010101u;
    }
}

void PixelsToRgb565Dithered(uint16_t* out, const uint32_t* in, int32_t count, int32_t x, int32_t y) {
    // The cell follows the position in the picture, not in the row: x = 3, y = 1 gives cells 7, 4,
    // 5, 6. A row converted in parts therefore needs x advanced by the pixels already done.
    for (int32_t i = 0; i < count; ++i) out[i] = dithered_pixel::Rgb565(in[i], dithered_pixel::Cell(x, y, i));
}

void PixelsToRgb555Dithered(uint16_t* out, const uint32_t* in, int32_t count, int32_t x, int32_t y) {
    for (int32_t i = 0; i < count; ++i) out[i] = dithered_pixel::Rgb555(in[i], dithered_pixel::Cell(x, y, i));
}

void PixelsToCubeIndexDithered(uint8_t* out, const uint32_t* in, int32_t count, int32_t x, int32_t y) {
    for (int32_t i = 0; i < count; ++i) {
        const int cell = dithered_pixel::CubeCell(x, y, i);
        const uint32_t p = in[i];
        // The three entries are added as they are, so any scaling of the channels has to be in the
        // tables already. From x = 3, y = 1 the cells run 13, 1, 5, 9.
        out[i] = uint8_t(CubeDitherRed[cell][Red(p)] + CubeDitherGreen[cell][Green(p)] + CubeDitherBlue[cell][Blue(p)]);
    }
}

void ExpandBits(uint8_t* out, const uint8_t* bits, int32_t count) {
    for (int32_t i = 0; i < count; ++i) out[i] = uint8_t(Bit(bits, i));
}

void ExpandBitsToBytePair(uint8_t* out, const uint8_t* bits, int32_t count, const uint8_t* palette) {
    // The palette is stepped in four-byte entries and only the first byte of each is used, so a
    // set bit reads palette[4].
    for (int32_t i = 0; i < count; ++i) out[i] = palette[4 * Bit(bits, i)];
}

void ExpandBitsToPixelPair(uint32_t* out, const uint8_t* bits, int32_t count, const uint32_t* palette) {
    for (int32_t i = 0; i < count; ++i) out[i] = palette[Bit(bits, i)];
}

void ExpandNibbles(uint8_t* out, const uint8_t* nibbles, int32_t count) {
    for (int32_t i = 0; i < count; ++i) out[i] = uint8_t(Nibble(nibbles, i));
}

void ExpandNibblesPalette8(uint8_t* out, const uint8_t* nibbles, int32_t count, const uint8_t* palette) {
    // Same four-byte stride: nibble 15 reads palette[60].
    for (int32_t i = 0; i < count; ++i) out[i] = palette[4 * Nibble(nibbles, i)];
}

void ExpandNibblesPalette32(uint32_t* out, const uint8_t* nibbles, int32_t count, const uint32_t* palette) {
    for (int32_t i = 0; i < count; ++i) out[i] = palette[Nibble(nibbles, i)];
}

void MapBytesPalette8(uint8_t* out, const uint8_t* in, int32_t count, const uint8_t* palette) {
    // Index 255 reads palette[1020], so the palette has to cover 256 four-byte entries if the
    // input can hold any byte.
    for (int32_t i = 0; i < count; ++i) out[i] = palette[4 * in[i]];
}

void MapBytesPalette32(uint32_t* out, const uint8_t* in, int32_t count, const uint32_t* palette) {
    for (int32_t i = 0; i < count; ++i) out[i] = palette[in[i]];
}

void FillFormatConversionKernels(PixelKernelTable& table) {
    FormatConversionSlots& s = table.formats.conversions;
    s.bgrBytesToPixels = BgrBytesToPixels;
    s.rgb555ToPixels = Rgb555ToPixels;
    s.greyBytesToPixels = GreyBytesToPixels;
    s.copyPixels = CopyPixels;
    s.copyPixelsOpaque = CopyPixelsOpaque;
    s.copyPixelsUnpremultiplied = CopyPixelsUnpremultiplied;
    s.pixelsToGrey = PixelsToGrey;
    s.bgrBytesToGrey = BgrBytesToGrey;
    s.rgb555ToGrey = Rgb555ToGrey;
    s.greySpan = GreySpan;
    s.pixelsToRgb565Dithered = PixelsToRgb565Dithered;
    s.pixelsToRgb555Dithered = PixelsToRgb555Dithered;
    s.pixelsToCubeIndexDithered = PixelsToCubeIndexDithered;
    s.expandBits = ExpandBits;
    s.expandBitsToBytePair = ExpandBitsToBytePair;
    s.expandBitsToPixelPair = ExpandBitsToPixelPair;
    s.expandNibbles = ExpandNibbles;
    s.expandNibblesPalette8 = ExpandNibblesPalette8;
    s.expandNibblesPalette32 = ExpandNibblesPalette32;
    s.mapBytesPalette8 = MapBytesPalette8;
    s.mapBytesPalette32 = MapBytesPalette32;
}

void OverrideFormatConversionKernels(PixelKernelTable& table, uint32_t cpuFlags) {
    // Without the MMX bit nothing is replaced, even if the AVX2 bit is set.
    if (!(cpuFlags & kCpuMmx)) return;
    FormatConversionSlots& s = table.formats.conversions;
    s.bgrBytesToPixels = BgrBytesToPixelsMmx;
    s.pixelsToRgb565Dithered = PixelsToRgb565DitheredMmx;
    s.pixelsToRgb555Dithered = PixelsToRgb555DitheredMmx;
    s.pixelsToGrey = PixelsToGreyMmx;
    s.greySpan = GreySpanMmx;
    // AVX2 replaces four of the five forms just set; the 555 dither keeps its MMX form.
    if (!(cpuFlags & kCpuAvx2)) return;
    s.bgrBytesToPixels = BgrBytesToPixelsAvx2;
    s.pixelsToRgb565Dithered = PixelsToRgb565DitheredAvx2;
    s.pixelsToGrey = PixelsToGreyAvx2;
    s.greySpan = GreySpanAvx2;
}
