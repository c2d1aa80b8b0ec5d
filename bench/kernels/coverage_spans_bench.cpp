// A solid colour painted through glyph-like coverage over a full frame, beside pixman's
// solid source through an a8 mask (OVER onto a picture with alpha).
#include "kernel_bench_support.h"

using namespace kernel_bench;

namespace {

constexpr uint32_t kColour = 0xFF3060C0u;

// Argument 0: plain forms or the processor's; the coverage span by scale and treatment.
void RunSpans(benchmark::State& state, bool sixBit, CoverageTreatment treatment) {
    Picture dst = Background(kWidth, kHeight);
    const std::vector<uint8_t> coverage = Coverage(kWidth, kHeight, sixBit ? 64 : 255);
    SetForms(state);
    const CoverageSlots& slots = g_pixelKernels.spanKernels.coverage;
    const CoverageKernel span = sixBit ? slots.span64[treatment] : slots.span8[treatment];
    for (auto _ : state)
        for (int32_t y = 0; y < kHeight; ++y) span(dst.Row(y), coverage.data() + size_t(y) * kWidth, kWidth, kColour);
    Finish(state);
}

void BM_SpanCoveragePremulOver(benchmark::State& state) { RunSpans(state, false, kCoveragePremulOver); }
void BM_SpanCoverage64PremulOver(benchmark::State& state) { RunSpans(state, true, kCoveragePremulOver); }
void BM_SpanCoverage64(benchmark::State& state) { RunSpans(state, true, kCoverageColour); }
void BM_SpanCoverage64Over(benchmark::State& state) { RunSpans(state, true, kCoverageOver); }

void BM_PixmanSolidThroughA8(benchmark::State& state) {
    Picture dst = Background(kWidth, kHeight);
    std::vector<uint8_t> coverage = Coverage(kWidth, kHeight, 255);
    pixman_image_t* mask =
        pixman_image_create_bits(PIXMAN_a8, kWidth, kHeight, reinterpret_cast<uint32_t*>(coverage.data()), kWidth);
    const pixman_color_t colour{0x3030, 0x6060, 0xC0C0, 0xFFFF};
    Composite(state, PIXMAN_OP_OVER, pixman_image_create_solid_fill(&colour), mask, Wrap(PIXMAN_a8r8g8b8, dst));
}

BENCHMARK(BM_SpanCoveragePremulOver)->Arg(0)->Arg(1);
BENCHMARK(BM_SpanCoverage64PremulOver)->Arg(0)->Arg(1);
BENCHMARK(BM_SpanCoverage64)->Arg(0)->Arg(1);
BENCHMARK(BM_SpanCoverage64Over)->Arg(0)->Arg(1);
BENCHMARK(BM_PixmanSolidThroughA8);

}  // namespace
