// The forms of the 6-bit coverage spans installed with the MMX feature bit. Two compute in
// SSE2 lanes, four pixels per step; the over span reads its tables pixel by pixel.
#include <cstring>

#include "kernels/coverage_operations.h"
#include "kernels/coverage_spans.h"
#include "kernels/vector_lanes.h"

namespace {

using namespace vector_lanes;

// Lane weight of a coverage byte: 4 × min(cov, 64), 0-256.
inline uint32_t LaneWeight(uint8_t cov) { return 4 * coverage_operations::SixBit::Clamp(cov); }

// Runs rule(d, c, w) on 16-bit lanes over the row; blocks of four without coverage are
// skipped. Reports whether any coverage byte was 255.
template <class Rule>
bool PaintLanes(uint32_t* dst, const uint8_t* coverage, int32_t count, uint32_t colour, Rule rule) {
    const __m128i c = WidenLow(_mm_set1_epi32(int(colour)));
    uint32_t seen255 = 0;
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        uint32_t four;
        std::memcpy(&four, coverage + i, 4);
        if (four == 0) continue;
        seen255 |= (four & 0xFF) == 0xFF || (four >> 8 & 0xFF) == 0xFF || (four >> 16 & 0xFF) == 0xFF ||
                   four >> 24 == 0xFF;
        const __m128i d = Load(dst + i);
        const __m128i low = rule(WidenLow(d), c, Weights(LaneWeight(coverage[i]), LaneWeight(coverage[i + 1])));
        const __m128i high = rule(WidenHigh(d), c, Weights(LaneWeight(coverage[i + 2]), LaneWeight(coverage[i + 3])));
        Store(dst + i, Narrow(low, high));
    }
    for (; i < count; ++i) {
        seen255 |= coverage[i] == 0xFF;
        const __m128i r = rule(WidenLow(LoadOne(dst[i])), c, Weights(LaneWeight(coverage[i]), 0));
        dst[i] = StoreOne(Narrow(r, r));
    }
    return seen255 != 0;
}

}  // namespace

void CoverageSpan64Mmx(uint32_t* dst, const uint8_t* coverage, int32_t count, uint32_t colour) {
    // A pair of 255 bytes paints c exactly, as coverage 64 does, so pairs need no test here.
    PaintLanes(dst, coverage, count, colour, [](__m128i d, __m128i c, __m128i w) { return Lerp(d, c, w); });
}

void CoverageSpan64OverMmx(uint32_t* dst, const uint8_t* coverage, int32_t count, uint32_t colour) {
    const coverage_operations::Over<coverage_operations::SixBit> over;
    int32_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const uint8_t first = coverage[i], second = coverage[i + 1];
        if ((first | second) == 0) continue;
        if ((first & second) == 0xFF) {
            dst[i] = dst[i + 1] = colour | 0xFF000000u;
            continue;
        }
        dst[i] = over(dst[i], colour, coverage_operations::SixBit::Clamp(first));
        dst[i + 1] = over(dst[i + 1], colour, coverage_operations::SixBit::Clamp(second));
    }
    if (i < count) dst[i] = over(dst[i], colour, coverage_operations::SixBit::Clamp(coverage[i]));
}

void CoverageSpan64PremulOverMmx(uint32_t* dst, const uint8_t* coverage, int32_t count, uint32_t colour) {
    const bool any255 = PaintLanes(dst, coverage, count, colour, PremulColourOver);
    if (!any255) return;
    // Pairs taken while more than two pixels remain, from the second pixel when the row does
    // not start on an 8-byte boundary: two 255 bytes write the colour argument as it is.
    const bool unaligned = (reinterpret_cast<uintptr_t>(dst) & 7) != 0;
    for (int32_t i = count > 2 && unaligned ? 1 : 0; i < count - 2; i += 2)
        if ((coverage[i] & coverage[i + 1]) == 0xFF) dst[i] = dst[i + 1] = colour;
}
