// Full-frame fills beside pixman_fill and pixman's solid OVER, and premultiplying beside
// libyuv's ARGBAttenuate.
#include <libyuv/planar_functions.h>

#include "kernel_bench_support.h"

using namespace kernel_bench;

namespace {

// Argument 0: plain forms or the processor's.
void BM_SpanFill(benchmark::State& state) {
    Picture dst(kWidth, kHeight);
    SetForms(state);
    // Read after SetForms, because the table entry depends on the forms in force; a pointer copied
    // earlier could be the other form's.
    const FillKernel fill = g_pixelKernels.spanKernels.fillAndAlpha.fill[0];
    for (auto _ : state)
        for (int32_t y = 0; y < kHeight; ++y) fill(dst.Row(y), kWidth, 0xFF204060u);
    Finish(state);
}
BENCHMARK(BM_SpanFill)->Arg(0)->Arg(1);

void BM_PixmanFill(benchmark::State& state) {
    Picture dst(kWidth, kHeight);
    // pixman_fill counts its stride in 32-bit words, hence kWidth here where Wrap and libyuv take
    // kWidth * 4 bytes.
    for (auto _ : state) pixman_fill(dst.pixels.data(), kWidth, 32, 0, 0, kWidth, kHeight, 0xFF204060u);
    // Count alone is enough: only cases that called SetForms need Finish to undo the forcing.
    Count(state);
}
BENCHMARK(BM_PixmanFill);

// A translucent colour laid over the frame.
void BM_SpanFillPremulOver(benchmark::State& state) {
    Picture dst = Background(kWidth, kHeight);
    SetForms(state);
    const FillKernelOpacity fill = g_pixelKernels.spanKernels.fillAndAlpha.fillPremulOver;
    for (auto _ : state)
        for (int32_t y = 0; y < kHeight; ++y) fill(dst.Row(y), kWidth, 0x00204060u, 128);
    Finish(state);
}
BENCHMARK(BM_SpanFillPremulOver)->Arg(0)->Arg(1);

void BM_PixmanFillOver(benchmark::State& state) {
    Picture dst = Background(kWidth, kHeight);
    // The same paint as 0x204060 at opacity 128, in pixman's premultiplied 16-bit channels: 0x20 *
    // 128 / 255 gives 0x10, widened to 0x1010, and the alpha 128 becomes 0x8080.
    const pixman_color_t colour{0x1010, 0x2020, 0x3030, 0x8080};
    Composite(state, PIXMAN_OP_OVER, pixman_image_create_solid_fill(&colour), nullptr, Wrap(PIXMAN_a8r8g8b8, dst));
}
BENCHMARK(BM_PixmanFillOver);

// In place, frame after frame: the work does not depend on the pixels.
void BM_SpanPremultiply(benchmark::State& state) {
    Picture dst = Figure(kWidth, kHeight);
    SetForms(state);
    const RowConvertKernel premultiply = g_pixelKernels.spanKernels.fillAndAlpha.premultiply;
    for (auto _ : state)
        for (int32_t y = 0; y < kHeight; ++y) premultiply(dst.Row(y), kWidth);
    Finish(state);
}
BENCHMARK(BM_SpanPremultiply)->Arg(0)->Arg(1);

void BM_YuvAttenuate(benchmark::State& state) {
    // Source and destination are separate, so each iteration reads the same unchanged figure,
    // unlike the in-place kernel case.
    Picture src = Figure(kWidth, kHeight), dst(kWidth, kHeight);
    for (auto _ : state) libyuv::ARGBAttenuate(src.Bytes(), kWidth * 4, dst.Bytes(), kWidth * 4, kWidth, kHeight);
    Count(state);
}
BENCHMARK(BM_YuvAttenuate);

}  // namespace
