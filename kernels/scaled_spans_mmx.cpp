// The vector forms of the scaled spans, written with SSE2 intrinsics: four pixels per step,
// then single pixels through the same lane arithmetic.
#include "kernels/scaled_spans.h"
#include "kernels/vector_spans.h"

namespace {

using namespace vector_spans;
using packed::Raise;
using NearestSampler = Gathered<span_samplers::RowNearest>;

template <class Operation>
void Nearest(uint32_t* dst, int32_t count, const uint32_t* row, int64_t x, int64_t step) {
    RunLanes(dst, count, NearestSampler{{row, x, step}}, Operation{});
}

// Doubling (a step of one half) repeats each source pixel twice: eight destination pixels from
// four source pixels, once the walk stands at the first half of a source pixel.
void NearestDouble(uint32_t* dst, int32_t count, const uint32_t* row, int64_t x) {
    int32_t i = 0;
    if (count > 0 && (x & 0x8000)) {
        dst[i++] = row[x >> 16];
        x += 0x8000;
    }
    const uint32_t* src = row + (x >> 16);
    for (; i + 8 <= count; i += 8, src += 4) {
        const __m128i four = sse2::Load4(src);
        sse2::Store4(dst + i, _mm_unpacklo_epi32(four, four));
        sse2::Store4(dst + i + 4, _mm_unpackhi_epi32(four, four));
    }
    for (int32_t k = 0; i < count; ++i, ++k) dst[i] = src[k >> 1];
}

void NearestCopy(uint32_t* dst, int32_t count, const uint32_t* row, int64_t x, int64_t step) {
    if (step == 0x8000) NearestDouble(dst, count, row, x);
    else RunCopy(dst, count, NearestSampler{{row, x, step}});
}

void NearestFade(uint32_t* dst, int32_t count, const uint32_t* row, int64_t x, int64_t step, uint32_t opacity) {
    RunLanes(dst, count, NearestSampler{{row, x, step}}, FadeAll{Lanes(int(opacity))});
}

template <class Operation>
void Bilinear(uint32_t* dst, int32_t count, const uint32_t* upper, const uint32_t* lower, uint32_t fv, int64_t x,
              int64_t step) {
    RunBilinear(dst, count, upper, lower, Raise(fv), x, step, Operation{});
}

// Both opacity forms use the opacity raised by its top bit.
template <class Operation>
void BilinearOpacity(uint32_t* dst, int32_t count, const uint32_t* upper, const uint32_t* lower, uint32_t fv, int64_t x,
                     int64_t step, uint32_t opacity) {
    RunBilinear(dst, count, upper, lower, Raise(fv), x, step, Operation{Lanes(int(Raise(opacity)))});
}

}  // namespace

const NearestSpan ScaledSpanCopyMmx = NearestCopy;
const NearestSpan ScaledSpanAlphaBlendMmx = Nearest<AlphaBlendAll>;
const NearestSpan ScaledSpanPremulOverMmx = Nearest<PremulOverAll>;
const NearestSpanOpacity ScaledSpanFadeMmx = NearestFade;
const BilinearSpan ScaledSpanCopyBilinearMmx = Bilinear<Copy>;
const BilinearSpan ScaledSpanPremulOverBilinearMmx = Bilinear<PremulOverAll>;
const BilinearSpanOpacity ScaledSpanFadeBilinearMmx = BilinearOpacity<FadeAll>;
const BilinearSpanOpacity ScaledSpanPremulOverBilinearOpacityMmx = BilinearOpacity<PremulOverOpacityAll>;
