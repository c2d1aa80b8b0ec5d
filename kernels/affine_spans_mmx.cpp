// The vector forms of the affine spans, written with SSE2 intrinsics: four pixels per step,
// then single pixels through the same lane arithmetic.
#include "kernels/affine_spans.h"
#include "kernels/vector_spans.h"

namespace {

using namespace vector_spans;
using packed::Raise;
using NearestSampler = Gathered<span_samplers::AffineNearest>;

void NearestFade(uint32_t* dst, int32_t count, const uint32_t* src, int64_t u, int64_t v, int64_t du, int64_t dv,
                 int32_t pitch, uint32_t opacity) {
    RunLanes(dst, count, NearestSampler{{{src, pitch, u, v, du, dv}}}, FadeAll{Lanes(int(opacity))});
}

template <class Operation>
void Bilinear(uint32_t* dst, int32_t count, const uint32_t* src, int64_t u, int64_t v, int64_t du, int64_t dv,
              int32_t pitch) {
    RunLanes(dst, count, AffineBilinear{{src, pitch, u, v, du, dv}}, Operation{});
}

// Both opacity forms use the opacity raised by its top bit.
template <class Operation>
void BilinearOpacity(uint32_t* dst, int32_t count, const uint32_t* src, int64_t u, int64_t v, int64_t du, int64_t dv,
                     int32_t pitch, uint32_t opacity) {
    RunLanes(dst, count, AffineBilinear{{src, pitch, u, v, du, dv}}, Operation{Lanes(int(Raise(opacity)))});
}

}  // namespace

const AffineSpan AffineSpanCopyBilinearMmx = Bilinear<Copy>;
const AffineSpan AffineSpanPremulOverBilinearMmx = Bilinear<PremulOverAll>;
const AffineSpanOpacity AffineSpanFadeMmx = NearestFade;
const AffineSpanOpacity AffineSpanFadeBilinearMmx = BilinearOpacity<FadeAll>;
const AffineSpanOpacity AffineSpanPremulOverBilinearOpacityMmx = BilinearOpacity<PremulOverOpacityAll>;
