// The premultiplied levels kernel in SSE2 intrinsics: for pixels that are not opaque, the
// unpremultiplying, the choice between the two rules and the premultiplying run on two
// pixels' 16-bit lanes at once; only the table reads stay one by one.
#include "imaging/kernel_lookup_tables.h"
#include "imaging/sse2_pixels.h"
#include "kernels/levels_kernels.h"

namespace {

// Two pixels in 16-bit lanes (blue, green, red, alpha each) through the tables.
inline __m128i LevelPair(__m128i x, uint32_t alphaLow, uint32_t alphaHigh, const uint8_t* tables,
                         __m128i lastEntries) {
    const __m128i e = sse2::AlphaLanes(x);
    const __m128i f = _mm_add_epi16(e, _mm_srli_epi16(e, 7));
    const __m128i h = sse2::Lanes(uint32_t(ReciprocalTable15[alphaLow]), uint32_t(ReciprocalTable15[alphaHigh]));
    // x × h / 256 stays below 2^15: its high 16 bits are below 256.
    const __m128i scaled =
        _mm_or_si128(_mm_slli_epi16(_mm_mulhi_epu16(x, h), 8), _mm_srli_epi16(_mm_mullo_epi16(x, h), 8));
    const __m128i index = _mm_min_epi16(scaled, _mm_set1_epi16(255));
    __m128i entries = _mm_setzero_si128();
    entries = _mm_insert_epi16(entries, tables[_mm_extract_epi16(index, 0)], 0);
    entries = _mm_insert_epi16(entries, tables[256 + _mm_extract_epi16(index, 1)], 1);
    entries = _mm_insert_epi16(entries, tables[512 + _mm_extract_epi16(index, 2)], 2);
    entries = _mm_insert_epi16(entries, tables[_mm_extract_epi16(index, 4)], 4);
    entries = _mm_insert_epi16(entries, tables[256 + _mm_extract_epi16(index, 5)], 5);
    entries = _mm_insert_epi16(entries, tables[512 + _mm_extract_epi16(index, 6)], 6);
    const __m128i looked = _mm_srli_epi16(_mm_mullo_epi16(f, entries), 8);
    const __m128i above = _mm_add_epi16(_mm_sub_epi16(x, e), _mm_srli_epi16(_mm_mullo_epi16(f, lastEntries), 8));
    const __m128i isAbove = _mm_cmpgt_epi16(x, e);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    return sse2::Select(alphaLanes, x, sse2::Select(isAbove, above, looked));
}

}  // namespace

void ApplyLevelsTablePremultipliedMmx(uint32_t* pixels, int32_t count, const uint8_t* tables) {
    const __m128i zero = _mm_setzero_si128();
    const int16_t b = tables[255], g = tables[511], r = tables[767];
    const __m128i lastEntries = _mm_setr_epi16(b, g, r, 0, b, g, r, 0);
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
        // Opaque pixels need only the table reads.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(p, 24), _mm_set1_epi32(255))) == 0xFFFF) {
            for (int k = 0; k < 4; ++k) MapLevelsColour(pixels + i + k, tables);
            continue;
        }
        const __m128i low =
            LevelPair(_mm_unpacklo_epi8(p, zero), pixels[i] >> 24, pixels[i + 1] >> 24, tables, lastEntries);
        const __m128i high =
            LevelPair(_mm_unpackhi_epi8(p, zero), pixels[i + 2] >> 24, pixels[i + 3] >> 24, tables, lastEntries);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm_packus_epi16(low, high));
    }
    ApplyLevelsTablePremultiplied(pixels + i, count - i, tables);
}
