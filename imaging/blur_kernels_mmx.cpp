// Vector forms of the box blur's kernels. Rows are processed four columns per step with the
// remainder left to the plain forms, which give the same sums.
#include "imaging/blur_kernels.h"
#include "imaging/kernel_lookup_tables.h"
#include "imaging/sse2_pixels.h"

namespace {

// Premultiplied contributions of the two pixels held as eight 16-bit lanes (b, g, r, a each):
// colours (c × a') >> 8, alpha itself (multiplied by 256 and shifted back).
inline __m128i AlphaContribution16(__m128i pixels) {
    const __m128i alpha = sse2::AlphaLanes(pixels);
    const __m128i colourLanes = sse2::ColourLaneMask();
    const __m128i alphaWeight = _mm_set_epi16(256, 0, 0, 0, 256, 0, 0, 0);
    // From alpha 128 on the shift adds one, so 255 weighs 256 and an opaque colour comes through
    // unchanged: (200 × 256) >> 8 = 200.
    const __m128i weight = _mm_or_si128(_mm_and_si128(_mm_add_epi16(alpha, _mm_srli_epi16(alpha, 7)), colourLanes),
                                        alphaWeight);
    // The largest product, 255 × 256 = 65280, still fits 16 bits, so the low half is the whole
    // product. It can exceed 32767, hence the logical shift.
    return _mm_srli_epi16(_mm_mullo_epi16(pixels, weight), 8);
}

template <bool kAlpha>
inline void Widen(__m128i pixels, __m128i& low, __m128i& high) {
    low = sse2::WidenLow(pixels);
    high = sse2::WidenHigh(pixels);
    if constexpr (kAlpha) {
        low = AlphaContribution16(low);
        high = AlphaContribution16(high);
    }
}

// Returns how many columns were done, a multiple of four: 8 for a count of 10, 0 for a count below
// 4. The caller hands the rest to the plain form.
template <bool kAlpha>
int32_t ColumnUpdate16(uint16_t* sums, const uint32_t* added, const uint32_t* removed, int32_t count) {
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        __m128i addLow, addHigh, subLow, subHigh;
        Widen<kAlpha>(sse2::Load4(added + i), addLow, addHigh);
        Widen<kAlpha>(sse2::Load4(removed + i), subLow, subHigh);
        // Four columns hold sixteen 16-bit sums, which fill two registers.
        __m128i* s = reinterpret_cast<__m128i*>(sums + 4 * i);
        // A negative difference wraps modulo 2^16 and the addition wraps it back: 10 − 200 becomes
        // 65346, and 500 + 65346 leaves 310.
        _mm_storeu_si128(s, _mm_add_epi16(_mm_loadu_si128(s), _mm_sub_epi16(addLow, subLow)));
        _mm_storeu_si128(s + 1, _mm_add_epi16(_mm_loadu_si128(s + 1), _mm_sub_epi16(addHigh, subHigh)));
    }
    return i;
}

template <bool kAlpha>
int32_t ColumnUpdate32(uint32_t* sums, const uint32_t* added, const uint32_t* removed, int32_t count) {
    const __m128i zero = _mm_setzero_si128();
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        __m128i addLow, addHigh, subLow, subHigh;
        Widen<kAlpha>(sse2::Load4(added + i), addLow, addHigh);
        Widen<kAlpha>(sse2::Load4(removed + i), subLow, subHigh);
        // Contributions are below 256, so their 16-bit differences widen by sign.
        const __m128i diffLow = _mm_sub_epi16(addLow, subLow);
        const __m128i diffHigh = _mm_sub_epi16(addHigh, subHigh);
        // Interleaving below zeros puts each difference in the upper half of a 32-bit lane, and
        // the arithmetic shift brings it down with its sign: −190 is 0xFF42, then 0xFF420000, then
        // 0xFFFFFF42. Each of the four registers ends up with one column's sums.
        const __m128i diffs[4] = {
            _mm_srai_epi32(_mm_unpacklo_epi16(zero, diffLow), 16), _mm_srai_epi32(_mm_unpackhi_epi16(zero, diffLow), 16),
            _mm_srai_epi32(_mm_unpacklo_epi16(zero, diffHigh), 16),
            _mm_srai_epi32(_mm_unpackhi_epi16(zero, diffHigh), 16)};
        __m128i* s = reinterpret_cast<__m128i*>(sums + 4 * i);
        for (int k = 0; k < 4; ++k) _mm_storeu_si128(s + k, _mm_add_epi32(_mm_loadu_si128(s + k), diffs[k]));
    }
    return i;
}

inline uint32_t PackAverages(__m128i averages16, bool alpha) {
    const uint32_t packed = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(averages16, averages16)));
    if (!alpha) return packed;
    const uint32_t a = packed >> 24;
    // The averaged alpha picks the table row for all three colours, so it is taken out of the
    // packed pixel first.
    return uint32_t(DivideTable[a][packed & 0xFF]) | uint32_t(DivideTable[a][(packed >> 8) & 0xFF]) << 8 |
           uint32_t(DivideTable[a][(packed >> 16) & 0xFF]) << 16 | a << 24;
}

// Window sums live in four 16-bit lanes; sums of at most 255 × 255 plus half the area fit.
template <bool kAlpha>
void MiddleSpan16(uint32_t* out, uint32_t* windowSums, const uint16_t* entering, const uint16_t* leaving,
                  uint32_t area, int32_t count) {
    // Also keeps the window sums untouched for an empty span. Past this point area must be at
    // least 1, as it divides.
    if (count <= 0) return;
    // For area 9 this is 7281; a window of nine 255s gives (2295 + 4) × 7281 >> 16 = 255.
    const uint32_t reciprocal = 65536 / area;
    const __m128i half = _mm_set1_epi16(int16_t(area >> 1));
    const __m128i factor = _mm_set1_epi16(int16_t(reciprocal & 0xFFFF));
    // A reciprocal of 65536 (area 1) has no 16-bit form: its product is the sum itself.
    const __m128i wholeSum = reciprocal >> 16 ? _mm_set1_epi16(-1) : _mm_setzero_si128();
    __m128i sums = _mm_loadu_si128(reinterpret_cast<const __m128i*>(windowSums));
    // SSE2 packs 32-bit lanes to 16 bits only with signed saturation, which would cut sums above
    // 32767. Moving the range down first and back up afterwards keeps them: 65025 packs as 32257
    // and returns as 65025. The upper four lanes hold no sums and never reach the output.
    sums = _mm_packs_epi32(_mm_sub_epi32(sums, _mm_set1_epi32(32768)), _mm_setzero_si128());
    sums = _mm_add_epi16(sums, _mm_set1_epi16(int16_t(-32768)));
    for (int32_t i = 0; i < count; ++i) {
        const __m128i rounded = _mm_add_epi16(sums, half);
        const __m128i averages =
            _mm_add_epi16(_mm_mulhi_epu16(rounded, factor), _mm_and_si128(rounded, wholeSum));
        out[i] = PackAverages(averages, kAlpha);
        const __m128i in = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(entering + 4 * i));
        const __m128i gone = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(leaving + 4 * i));
        // The window steps after the pixel is written, the last one included, so the sums handed
        // back belong to the pixel after the span, where the driver's right edge zone continues.
        sums = _mm_add_epi16(sums, _mm_sub_epi16(in, gone));
    }
    // Interleaving with zeros widens the sums back to the caller's unsigned 32-bit form.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(windowSums), _mm_unpacklo_epi16(sums, _mm_setzero_si128()));
}

// The MMX rule: the high 32 bits of (s + n / 2) × (2^32 / n), taken unsigned.
template <bool kAlpha>
void MiddleSpan32(uint32_t* out, uint32_t* windowSums, const uint32_t* entering, const uint32_t* leaving,
                  uint32_t area, int32_t count) {
    if (area < 2) {  // 2^32 / 1 has no 32-bit form; the rule then gives the sum itself
        (kAlpha ? BlurMiddleSpan32AlphaPlain : BlurMiddleSpan32Plain)(out, windowSums, entering, leaving, area,
                                                                        count);
        return;
    }
    const __m128i half = _mm_set1_epi32(int32_t(area >> 1));
    // The quotient is rounded down, which causes the shortfall: for area 300 it is 14316557, so a
    // sum of 150 gives 300 × 14316557, just under 2^32, and average 0 where the plain form gives
    // 1.
    const __m128i factor = _mm_set1_epi32(int32_t(uint32_t((uint64_t(1) << 32) / area)));
    const __m128i oddLanes = _mm_set_epi32(-1, 0, -1, 0);
    __m128i sums = _mm_loadu_si128(reinterpret_cast<const __m128i*>(windowSums));
    for (int32_t i = 0; i < count; ++i) {
        // BoxBlur keeps areas below 2^24, so 255 × area plus half the area stays under 2^32.
        const __m128i rounded = _mm_add_epi32(sums, half);
        // The multiply takes only lanes 0 and 2 and yields 64-bit products, so their high halves
        // are shifted down into place.
        const __m128i even = _mm_srli_epi64(_mm_mul_epu32(rounded, factor), 32);
        // Lanes 1 and 3 are moved down to be multiplied; the high halves of their products already
        // lie in the odd lanes, and the mask drops the low halves.
        const __m128i odd = _mm_and_si128(_mm_mul_epu32(_mm_srli_epi64(rounded, 32), factor), oddLanes);
        const __m128i averages = _mm_or_si128(even, odd);
        out[i] = PackAverages(_mm_packs_epi32(averages, averages), kAlpha);
        const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(entering + 4 * i));
        const __m128i gone = _mm_loadu_si128(reinterpret_cast<const __m128i*>(leaving + 4 * i));
        sums = _mm_add_epi32(sums, _mm_sub_epi32(in, gone));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(windowSums), sums);
}

}  // namespace

void BlurColumnUpdate16Mmx(uint16_t* sums, const uint32_t* added, const uint32_t* removed, int32_t count) {
    const int32_t done = ColumnUpdate16<false>(sums, added, removed, count);
    // Sums advance by four per column, pixels by one.
    BlurColumnUpdate16Plain(sums + 4 * done, added + done, removed + done, count - done);
}
void BlurColumnUpdate16AlphaMmx(uint16_t* sums, const uint32_t* added, const uint32_t* removed, int32_t count) {
    const int32_t done = ColumnUpdate16<true>(sums, added, removed, count);
    // The plain tail must round contributions exactly as the vector part does, or results would
    // change at the column where the two meet.
    BlurColumnUpdate16AlphaPlain(sums + 4 * done, added + done, removed + done, count - done);
}
void BlurColumnUpdate32Mmx(uint32_t* sums, const uint32_t* added, const uint32_t* removed, int32_t count) {
    const int32_t done = ColumnUpdate32<false>(sums, added, removed, count);
    BlurColumnUpdate32Plain(sums + 4 * done, added + done, removed + done, count - done);
}
void BlurColumnUpdate32AlphaMmx(uint32_t* sums, const uint32_t* added, const uint32_t* removed, int32_t count) {
    const int32_t done = ColumnUpdate32<true>(sums, added, removed, count);
    BlurColumnUpdate32AlphaPlain(sums + 4 * done, added + done, removed + done, count - done);
}
void BlurMiddleSpan16Mmx(uint32_t* out, uint32_t* windowSums, const uint16_t* entering, const uint16_t* leaving,
                         uint32_t area, int32_t count) {
    // No plain tail is needed, since the span advances one pixel at a time, each window being
    // built from the one before.
    MiddleSpan16<false>(out, windowSums, entering, leaving, area, count);
}
void BlurMiddleSpan16AlphaMmx(uint32_t* out, uint32_t* windowSums, const uint16_t* entering,
                              const uint16_t* leaving, uint32_t area, int32_t count) {
    MiddleSpan16<true>(out, windowSums, entering, leaving, area, count);
}
void BlurMiddleSpan32Mmx(uint32_t* out, uint32_t* windowSums, const uint32_t* entering, const uint32_t* leaving,
                         uint32_t area, int32_t count) {
    MiddleSpan32<false>(out, windowSums, entering, leaving, area, count);
}
void BlurMiddleSpan32AlphaMmx(uint32_t* out, uint32_t* windowSums, const uint32_t* entering,
                              const uint32_t* leaving, uint32_t area, int32_t count) {
    MiddleSpan32<true>(out, windowSums, entering, leaving, area, count);
}
