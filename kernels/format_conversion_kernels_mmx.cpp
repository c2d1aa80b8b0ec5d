// The vector forms of the format conversions, written with SSE2 intrinsics.
#include <emmintrin.h>

#include "imaging/kernel_lookup_tables.h"
#include "kernels/dithered_pixel.h"
#include "kernels/format_conversion_kernels.h"

namespace {

inline __m128i Load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }

// Eight pixels' channel at Shift as 16-bit lanes.
template <int Shift>
inline __m128i Channel16(__m128i first, __m128i second) {
    const __m128i mask = _mm_set1_epi32(0xFF);
    return _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(first, Shift), mask),
                           _mm_and_si128(_mm_srli_epi32(second, Shift), mask));
}

// The dithered level of each 16-bit lane u (0-255) among L steps: floor((L u + c) / 255) with
// the lane's offset c (dithered_pixel::OffsetPlusOne holds c + 1), which rounds
// floor(L u / 255) up exactly when 16 × (L u mod 255) exceeds 255 m, the rule the dither
// tables are built by. With v = L u + c + 1 below 16384, the high half of v × 257 is that
// quotient.
inline __m128i DitherLanes(__m128i u, __m128i levels, __m128i offsetsPlusOne) {
    const __m128i scaled = _mm_add_epi16(_mm_mullo_epi16(u, levels), offsetsPlusOne);
    return _mm_mulhi_epu16(scaled, _mm_set1_epi16(257));
}

// 16-bit pixel layout: red at RedShift, green at 5 with GreenLevels steps, blue at 0 (31 steps).
struct Rgb565Layout {
    static constexpr int kRedShift = 11;
    static constexpr int kGreenLevels = 63;
    static constexpr int (*GreenEntry)(int, int) = DitherEntryPaired;
    static uint16_t Pixel(uint32_t p, int cell) { return dithered_pixel::Rgb565(p, cell); }
};
struct Rgb555Layout {
    static constexpr int kRedShift = 10;
    static constexpr int kGreenLevels = 31;
    static constexpr int (*GreenEntry)(int, int) = DitherEntry;
    static uint16_t Pixel(uint32_t p, int cell) { return dithered_pixel::Rgb555(p, cell); }
};

template <class Layout>
struct GroupDither {
    __m128i blueRed;  // offsets of the 5-bit blue and red levels, two groups of four
    __m128i green;

    GroupDither(int32_t x, int32_t y) {
        const dithered_pixel::GroupOffsetWords& words = dithered_pixel::GroupOffsets<Layout::GreenEntry>(x, y);
        blueRed = _mm_set1_epi64x(int64_t(words.fiveBit));
        green = _mm_set1_epi64x(int64_t(words.green));
    }

    __m128i Convert(__m128i first, __m128i second) const {
        const __m128i five = _mm_set1_epi16(31);
        const __m128i blue = DitherLanes(Channel16<0>(first, second), five, blueRed);
        const __m128i green5 = DitherLanes(Channel16<8>(first, second), _mm_set1_epi16(Layout::kGreenLevels), green);
        const __m128i red = DitherLanes(Channel16<16>(first, second), five, blueRed);
        return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(red, Layout::kRedShift), _mm_slli_epi16(green5, 5)), blue);
    }
};

template <class Layout>
void ConvertDithered(uint16_t* out, const uint32_t* in, int32_t count, int32_t x, int32_t y) {
    const GroupDither<Layout> dither(x, y);
    int32_t i = 0;
    for (; i + 8 <= count; i += 8)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), dither.Convert(Load(in + i), Load(in + i + 4)));
    if (i + 4 <= count) {
        const __m128i group = Load(in + i);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), dither.Convert(group, group));
        i += 4;
    }
    for (; i < count; ++i) out[i] = Layout::Pixel(in[i], dithered_pixel::Cell(x, y, i));
}

// Grey (54 R + 183 G + 19 B) >> 8 of four pixels, in their 32-bit lanes: blue and red weighed
// in one multiply-add, green (beside alpha, weighed 0) in another.
inline __m128i GreyQuad(__m128i pixels) {
    const __m128i blueRed = _mm_and_si128(pixels, _mm_set1_epi32(0x00FF00FF));
    const __m128i greenAlpha = _mm_srli_epi16(pixels, 8);
    const __m128i sum = _mm_add_epi32(_mm_madd_epi16(blueRed, _mm_set1_epi32(54 << 16 | 19)),
                                      _mm_madd_epi16(greenAlpha, _mm_set1_epi32(183)));
    return _mm_srli_epi32(sum, 8);
}

// Four 24-bit pixels to 32-bit ones: the bytes 0-7 and 6-13 of a load put two pixels at the
// foot of each 64-bit half, and a shift moves the second of each pair up by one byte.
inline void StoreBgrQuad(uint32_t* out, const uint8_t* in) {
    const __m128i firstPixel = _mm_set1_epi64x(0x0000000000FFFFFFll);
    const __m128i secondPixel = _mm_set1_epi64x(0x00FFFFFF00000000ll);
    const __m128i bytes = Load(in);
    const __m128i pairs = _mm_unpacklo_epi64(bytes, _mm_srli_si128(bytes, 6));
    const __m128i pixels =
        _mm_or_si128(_mm_and_si128(pairs, firstPixel), _mm_and_si128(_mm_slli_epi64(pairs, 8), secondPixel));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(pixels, _mm_set1_epi32(int32_t(0xFF000000u))));
}

}  // namespace

void BgrBytesToPixelsMmx(uint32_t* out, const uint8_t* in, int32_t count) {
    // A 16-byte load covers four pixels and reaches four bytes past them: stop while six
    // pixels are left so that the load stays inside the row.
    int32_t i = 0;
    for (; i + 6 <= count; i += 4) StoreBgrQuad(out + i, in + 3 * i);
    BgrBytesToPixels(out + i, in + 3 * i, count - i);
}

void PixelsToRgb565DitheredMmx(uint16_t* out, const uint32_t* in, int32_t count, int32_t x, int32_t y) {
    ConvertDithered<Rgb565Layout>(out, in, count, x, y);
}

void PixelsToRgb555DitheredMmx(uint16_t* out, const uint32_t* in, int32_t count, int32_t x, int32_t y) {
    ConvertDithered<Rgb555Layout>(out, in, count, x, y);
}

void PixelsToGreyMmx(uint8_t* out, const uint32_t* in, int32_t count) {
    int32_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m128i low = _mm_packs_epi32(GreyQuad(Load(in + i)), GreyQuad(Load(in + i + 4)));
        const __m128i high = _mm_packs_epi32(GreyQuad(Load(in + i + 8)), GreyQuad(Load(in + i + 12)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
    }
    PixelsToGrey(out + i, in + i, count - i);
}

void GreySpanMmx(uint32_t* pixels, int32_t count) {
    const __m128i alpha = _mm_set1_epi32(int32_t(0xFF000000u));
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i p = Load(pixels + i);
        const __m128i grey = GreyQuad(p);
        // grey × 257 in each pixel's low 16 bits, grey again in its third byte
        const __m128i spread = _mm_or_si128(_mm_mullo_epi16(grey, _mm_set1_epi32(0x0101)), _mm_slli_epi32(grey, 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm_or_si128(_mm_and_si128(p, alpha), spread));
    }
    GreySpan(pixels + i, count - i);
}
