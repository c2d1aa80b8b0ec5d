// The AVX2 forms of the format conversions: the SSE2 forms' arithmetic on twice the pixels a
// step, results unchanged; what is left of a row goes through the SSE2 forms themselves.
#include "imaging/avx2_pixels.h"
#include "imaging/avx2_target.h"
#include "imaging/kernel_lookup_tables.h"
#include "kernels/dithered_pixel.h"
#include "kernels/format_conversion_kernels.h"

BROVEL_AVX2_BEGIN

namespace {

inline __m256i Load(const void* p) { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }
inline void Store(void* p, __m256i v) { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }

// Grey (54 R + 183 G + 19 B) >> 8 of eight pixels, in their 32-bit lanes.
inline __m256i GreyEight(__m256i pixels) {
    const __m256i blueRed = _mm256_and_si256(pixels, _mm256_set1_epi32(0x00FF00FF));
    const __m256i greenAlpha = _mm256_srli_epi16(pixels, 8);
    const __m256i sum = _mm256_add_epi32(_mm256_madd_epi16(blueRed, _mm256_set1_epi32(54 << 16 | 19)),
                                         _mm256_madd_epi16(greenAlpha, _mm256_set1_epi32(183)));
    return _mm256_srli_epi32(sum, 8);
}

// The dithered level floor((L u + c) / 255) of each lane, given L u + c + 1 (below 16384):
// the high half of its product with 257 is that quotient.
inline __m256i Level(__m256i scaledPlusOne) { return _mm256_mulhi_epu16(scaledPlusOne, avx2::Lanes(257)); }

}  // namespace

void BgrBytesToPixelsAvx2(uint32_t* out, const uint8_t* in, int32_t count) {
    // Thirty-two 3-byte pixels from three 32-byte loads (no byte past them): the six 16-byte
    // quarters are paired so that each register half, shifted into place, starts a run of four
    // pixels (quarters 0 | 3, 1 | 4, 2 | 5 make pixels 0-3 | 16-19, 4-7 | 20-23, 8-11 | 24-27
    // and 12-15 | 28-31); each half's four are spread to four bytes each, and the halves are
    // put back in order as they are stored.
    const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1,  //
                                            0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m256i opaque = avx2::Bytes(0xFF000000u);
    auto pixels = [&](__m256i bytes) { return _mm256_or_si256(_mm256_shuffle_epi8(bytes, spread), opaque); };
    int32_t i = 0;
    for (; i + 32 <= count; i += 32) {
        const uint8_t* p = in + 3 * i;
        const __m256i a = Load(p), b = Load(p + 32), c = Load(p + 64);
        const __m256i first = _mm256_permute2x128_si256(a, b, 0x30);   // quarters 0 | 3
        const __m256i second = _mm256_permute2x128_si256(a, c, 0x21);  // 1 | 4
        const __m256i third = _mm256_permute2x128_si256(b, c, 0x30);   // 2 | 5
        const __m256i p0 = pixels(first), p1 = pixels(_mm256_alignr_epi8(second, first, 12));
        const __m256i p2 = pixels(_mm256_alignr_epi8(third, second, 8)), p3 = pixels(_mm256_srli_si256(third, 4));
        Store(out + i, _mm256_permute2x128_si256(p0, p1, 0x20));
        Store(out + i + 8, _mm256_permute2x128_si256(p2, p3, 0x20));
        Store(out + i + 16, _mm256_permute2x128_si256(p0, p1, 0x31));
        Store(out + i + 24, _mm256_permute2x128_si256(p2, p3, 0x31));
    }
    if (i < count) BgrBytesToPixelsMmx(out + i, in + 3 * i, count - i);
}

void PixelsToRgb565DitheredAvx2(uint16_t* out, const uint32_t* in, int32_t count, int32_t x, int32_t y) {
    // Byte-pair multiplies give blue and red times 31 in their own 16-bit lanes (both 5-bit,
    // with the same offsets) and green times 63 in the lane below alpha. Blue and red are
    // levelled there and laid into each pixel by a multiply-add; green is packed to one lane
    // a pixel first, so that sixteen pixels share one levelling, and laid over them. Every
    // group of four pixels has the same offsets, so a register holds each, spread from the
    // start cell's words: blue and red take two lanes a pixel, green one.
    const dithered_pixel::GroupOffsetWords& words = dithered_pixel::GroupOffsets<DitherEntryPaired>(x, y);
    const __m256i fiveBit = _mm256_set1_epi64x(int64_t(words.fiveBit));
    const __m256i blueRedOffsets = _mm256_unpacklo_epi16(fiveBit, fiveBit);
    const __m256i greenOffsets = _mm256_set1_epi64x(int64_t(words.green));
    const __m256i blueRedTimes = avx2::Bytes(31u << 16 | 31u), greenTimes = avx2::Bytes(63u << 8);
    const __m256i place = avx2::Bytes(2048u << 16 | 1u);
    auto blueRed = [&](__m256i pixels) {
        const __m256i levels = Level(_mm256_add_epi16(_mm256_maddubs_epi16(pixels, blueRedTimes), blueRedOffsets));
        return _mm256_madd_epi16(levels, place);
    };
    int32_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m256i first = Load(in + i), second = Load(in + i + 8);
        const __m256i greens = _mm256_packus_epi32(_mm256_maddubs_epi16(first, greenTimes),
                                                   _mm256_maddubs_epi16(second, greenTimes));
        const __m256i greenLevels = Level(_mm256_add_epi16(greens, greenOffsets));
        const __m256i packed = _mm256_or_si256(_mm256_packus_epi32(blueRed(first), blueRed(second)),
                                               _mm256_slli_epi16(greenLevels, 5));
        Store(out + i, _mm256_permute4x64_epi64(packed, _MM_SHUFFLE(3, 1, 2, 0)));
    }
    if (i < count) PixelsToRgb565DitheredMmx(out + i, in + i, count - i, x + i, y);
}

void PixelsToGreyAvx2(uint8_t* out, const uint32_t* in, int32_t count) {
    // The channels less 128 as signed bytes, so that byte-pair multiplies can take the weights
    // (183 among them) as unsigned ones: the weights add up to 256, so each pixel's sum comes
    // out as 54 R + 183 G + 19 B − 32768, which fits a signed 16-bit lane. Shifted down and
    // packed to signed bytes, the grey is that less 128, which flipping the top bit undoes.
    const __m256i weights = avx2::Bytes(54u << 16 | 183u << 8 | 19u), bias = _mm256_set1_epi8(-128);
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    auto pairs = [&](int32_t at) { return _mm256_maddubs_epi16(weights, _mm256_xor_si256(Load(in + at), bias)); };
    int32_t i = 0;
    for (; i + 32 <= count; i += 32) {
        // Each horizontal add takes four pixels of each register per half; the permute puts
        // the groups of four back in order.
        const __m256i low = _mm256_srai_epi16(_mm256_hadd_epi16(pairs(i), pairs(i + 8)), 8);
        const __m256i high = _mm256_srai_epi16(_mm256_hadd_epi16(pairs(i + 16), pairs(i + 24)), 8);
        const __m256i grey = _mm256_xor_si256(_mm256_packs_epi16(low, high), bias);
        Store(out + i, _mm256_permutevar8x32_epi32(grey, order));
    }
    PixelsToGreyMmx(out + i, in + i, count - i);
}

void GreySpanAvx2(uint32_t* pixels, int32_t count) {
    const __m256i alpha = avx2::Bytes(0xFF000000u);
    const int32_t done = avx2::InBlocksOfEight(count, [&](int32_t i) {
        const __m256i p = Load(pixels + i);
        const __m256i grey = GreyEight(p);
        const __m256i spread =
            _mm256_or_si256(_mm256_mullo_epi16(grey, _mm256_set1_epi32(0x0101)), _mm256_slli_epi32(grey, 16));
        Store(pixels + i, _mm256_or_si256(_mm256_and_si256(p, alpha), spread));
    });
    GreySpanMmx(pixels + done, count - done);
}

BROVEL_AVX2_END
