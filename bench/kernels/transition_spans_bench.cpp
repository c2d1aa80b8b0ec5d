// Full-frame transitions: a cross-fade beside libyuv's ARGBInterpolate (the same blend of two
// pictures), and a rule transition, which has no reference.
#include <libyuv/planar_functions.h>

#include "kernel_bench_support.h"

using namespace kernel_bench;

namespace {

struct Frames {
    Frames()
        : a(Background(kWidth, kHeight)), b(kWidth, kHeight), dst(kWidth, kHeight), mask(size_t(kWidth) * kHeight) {
        for (size_t i = 0; i < b.pixels.size(); ++i) b.pixels[i] = ~a.pixels[i] | 0xFF000000u;
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x)
                mask[size_t(y) * kWidth + x] = uint8_t((x + y) * 255 / (kWidth + kHeight));
    }
    Picture a, b, dst;
    std::vector<uint8_t> mask;
};

// Argument 0: plain forms or the processor's.
void BM_SpanCrossFade(benchmark::State& state) {
    Frames f;
    SetForms(state);
    const CrossFadeKernel fade = g_pixelKernels.spanKernels.transitions.crossFade;
    for (auto _ : state)
        for (int32_t y = 0; y < kHeight; ++y) fade(f.dst.Row(y), f.a.Row(y), f.b.Row(y), kWidth, 100);
    Finish(state);
}
BENCHMARK(BM_SpanCrossFade)->Arg(0)->Arg(1);

void BM_YuvCrossFade(benchmark::State& state) {
    Frames f;
    for (auto _ : state)
        libyuv::ARGBInterpolate(f.a.Bytes(), kWidth * 4, f.b.Bytes(), kWidth * 4, f.dst.Bytes(), kWidth * 4, kWidth,
                                kHeight, 100);
    Count(state);
}
BENCHMARK(BM_YuvCrossFade);

// A rule transition halfway, with the table built once per frame as a transition does.
void BM_SpanRuleMask(benchmark::State& state) {
    Frames f;
    SetForms(state);
    const TransitionSlots& t = g_pixelKernels.spanKernels.transitions;
    RuleFactorTable table;
    for (auto _ : state) {
        t.buildTable(table, 128, 32);
        for (int32_t y = 0; y < kHeight; ++y)
            t.ruleMask(f.dst.Row(y), f.a.Row(y), f.b.Row(y), f.mask.data() + size_t(y) * kWidth, table, kWidth);
    }
    Finish(state);
}
BENCHMARK(BM_SpanRuleMask)->Arg(0)->Arg(1);

}  // namespace
