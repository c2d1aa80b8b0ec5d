// The colour-key form chosen by the conditional-move feature bit, written with SSE2 compares.
#include "kernels/alpha_kernels.h"
#include "kernels/vector_lanes.h"

void AlphaFromColourKeyCmov(uint32_t* row, int32_t count, uint32_t key) {
    using namespace vector_lanes;
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF), keyed = _mm_set1_epi32(int(key & 0x00FFFFFFu));
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i p = _mm_and_si128(Load(row + i), colour);
        Store(row + i, _mm_or_si128(p, _mm_andnot_si128(_mm_cmpeq_epi32(p, keyed), opaque)));
    }
    for (; i < count; ++i) row[i] = (row[i] & 0x00FFFFFFu) | ((row[i] & 0x00FFFFFFu) == (key & 0x00FFFFFFu) ? 0 : 0xFF000000u);
}
