// The vector forms of the row-doubling kernels, written with SSE2 intrinsics: four source
// pixels (eight destination pixels) per step, the rest through the plain walk.
#include "imaging/sse2_pixels.h"
#include "kernels/row_doubling.h"
#include "kernels/row_doubling_kernels.h"

namespace {

using sse2::Load4;
using sse2::Store4;

inline __m128i FloorAverage(__m128i x, __m128i y) {
    return _mm_sub_epi8(_mm_avg_epu8(x, y), _mm_and_si128(_mm_xor_si128(x, y), _mm_set1_epi8(1)));
}

// Four source pixels k..k+3 of the walk, in walk order, and the four after them.
template <int Direction>
inline void LoadWalk(const uint32_t* src, int32_t k, __m128i& here, __m128i& next) {
    if (Direction > 0) {
        here = Load4(src + k);
        next = Load4(src + k + 1);
    } else {
        here = _mm_shuffle_epi32(Load4(src - k - 3), 0x1B);
        next = _mm_shuffle_epi32(Load4(src - k - 4), 0x1B);
    }
}

template <int Direction>
void DoubleRow(uint32_t* dst, int32_t count, const uint32_t* src) {
    const int32_t pairs = count > 0 ? (count - 1) / 2 : 0;
    int32_t k = 0;
    // Source pixel k + 4 is the furthest read, and must not pass src[pairs].
    for (; k + 4 <= pairs; k += 4) {
        __m128i here, next;
        LoadWalk<Direction>(src, k, here, next);
        const __m128i average = FloorAverage(here, next);
        Store4(dst + 2 * k, _mm_unpacklo_epi32(here, average));
        Store4(dst + 2 * k + 4, _mm_unpackhi_epi32(here, average));
    }
    row_doubling::Finish<Direction>(dst, count, src, k);
}

}  // namespace

void DoubleRowSpanMmx(uint32_t* dst, int32_t count, const uint32_t* src) { DoubleRow<1>(dst, count, src); }

void DoubleRowSpanReverseMmx(uint32_t* dst, int32_t count, const uint32_t* src) { DoubleRow<-1>(dst, count, src); }

void AverageRowsSpanMmx(uint32_t* dst, int32_t count, const uint32_t* a, const uint32_t* b) {
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) Store4(dst + i, FloorAverage(Load4(a + i), Load4(b + i)));
    for (; i < count; ++i) dst[i] = row_doubling::FloorAverage(a[i], b[i]);
}
