// Scaled transfers through the scaled spans, beside pixman and libyuv doing the same scaling.
// Frames are 800 × 600; "Up" doubles a 400 × 300 picture, "Down" shrinks a 1024 × 768 one.
#include <libyuv/scale_argb.h>

#include "kernel_bench_support.h"

using namespace kernel_bench;

namespace {

// Times scaling a whole picture to the 800 by 600 frame in three ways: BltScaled, a pixman
// transform and libyuv's ARGBScale. Each benchmark is a one-line wrapper that fixes the blend and
// filter for one of the three runners, and the range arguments choose the direction. The runners
// build their pictures before the timed loop, so only the scaling is measured. Premultiplied cases
// draw the soft-edged figure, and the others an opaque background.
struct Sizes {
    int32_t width, height;
};
Sizes SourceSize(bool up) { return up ? Sizes{kWidth / 2, kHeight / 2} : Sizes{1024, 768}; }

// Our transfer: blend type, opacity and filter; argument 0 plain forms, 1 the processor's;
// argument 1 of the range: up (1) or down (0).
void RunSpans(benchmark::State& state, int32_t blendType, uint32_t filter, bool premultiplied) {
    // The direction is argument 1 here because argument 0 holds the form; the pixman and libyuv
    // runners have no form and read it from argument 0.
    const Sizes size = SourceSize(state.range(1));
    Picture src = premultiplied ? Figure(size.width, size.height) : Background(size.width, size.height);
    Picture dst = Background(kWidth, kHeight);
    SetForms(state);
    // These surfaces only point into the pictures' pixels, so src and dst must stay alive and keep
    // their size during the loop.
    const KernelSurface d = dst.Surface(), s = src.Surface();
    for (auto _ : state)
        BltScaled(d, {0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight}, s, {0, 0, size.width, size.height}, blendType,
                  255, 0, filter);
    Finish(state);
}

void RunPixman(benchmark::State& state, pixman_op_t op, pixman_filter_t filter, bool premultiplied) {
    const Sizes size = SourceSize(state.range(0));
    Picture src = premultiplied ? Figure(size.width, size.height) : Background(size.width, size.height);
    Picture dst = Background(kWidth, kHeight);
    // The x8 formats make pixman treat the picture as opaque and ignore its top byte; only the
    // premultiplied figure needs its alpha read.
    pixman_image_t* d = Wrap(PIXMAN_x8r8g8b8, dst);
    pixman_image_t* s = Wrap(premultiplied ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8, src);
    pixman_transform_t scale;
    // pixman maps destination positions back to the source, so the factor is source over
    // destination: 400 / 800 = 0.5 doubles the picture, and 1024 / 800 = 1.28 shrinks it.
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(double(size.width) / kWidth),
                                pixman_double_to_fixed(double(size.height) / kHeight));
    pixman_image_set_transform(s, &scale);
    pixman_image_set_filter(s, filter, nullptr, 0);
    // Repeats the border pixels outside the source; without it, bilinear samples at the edges
    // would mix in transparent black.
    pixman_image_set_repeat(s, PIXMAN_REPEAT_PAD);
    // Composite also releases both images, so neither s nor d may be used after this call.
    Composite(state, op, s, nullptr, d);
}

void RunYuv(benchmark::State& state, libyuv::FilterMode filter) {
    const Sizes size = SourceSize(state.range(0));
    Picture src = Background(size.width, size.height), dst(kWidth, kHeight);
    for (auto _ : state)
        libyuv::ARGBScale(src.Bytes(), size.width * 4, size.width, size.height, dst.Bytes(), kWidth * 4, kWidth,
                          kHeight, filter);
    Count(state);
}

void BM_SpanNearestCopy(benchmark::State& state) { RunSpans(state, kBlendCopy, 0, false); }
void BM_PixmanNearestCopy(benchmark::State& state) { RunPixman(state, PIXMAN_OP_SRC, PIXMAN_FILTER_NEAREST, false); }
void BM_YuvNearestCopy(benchmark::State& state) { RunYuv(state, libyuv::kFilterNone); }
// Filter 1 is bilinear and 0 is nearest in the calls to RunSpans, matching the pixman and libyuv
// filters of the neighbouring cases.
void BM_SpanBilinearCopy(benchmark::State& state) { RunSpans(state, kBlendCopy, 1, false); }
void BM_PixmanBilinearCopy(benchmark::State& state) { RunPixman(state, PIXMAN_OP_SRC, PIXMAN_FILTER_BILINEAR, false); }
void BM_YuvBilinearCopy(benchmark::State& state) { RunYuv(state, libyuv::kFilterBilinear); }
void BM_SpanNearestPremulOver(benchmark::State& state) { RunSpans(state, kBlendPremulOver, 0, true); }
void BM_PixmanNearestPremulOver(benchmark::State& state) {
    RunPixman(state, PIXMAN_OP_OVER, PIXMAN_FILTER_NEAREST, true);
}
void BM_SpanBilinearPremulOver(benchmark::State& state) { RunSpans(state, kBlendPremulOver, 1, true); }
void BM_PixmanBilinearPremulOver(benchmark::State& state) {
    RunPixman(state, PIXMAN_OP_OVER, PIXMAN_FILTER_BILINEAR, true);
}

// Spans: (form, up); references: (up).
#define SPAN_ARGS ArgsProduct({{0, 1}, {1, 0}})
// Expands after the arrow in the lines below, so each reference case is registered twice, first
// scaling up and then down.
#define REFERENCE_ARGS Arg(1)->Arg(0)
BENCHMARK(BM_SpanNearestCopy)->SPAN_ARGS;
BENCHMARK(BM_PixmanNearestCopy)->REFERENCE_ARGS;
BENCHMARK(BM_YuvNearestCopy)->REFERENCE_ARGS;
BENCHMARK(BM_SpanBilinearCopy)->SPAN_ARGS;
BENCHMARK(BM_PixmanBilinearCopy)->REFERENCE_ARGS;
BENCHMARK(BM_YuvBilinearCopy)->REFERENCE_ARGS;
BENCHMARK(BM_SpanNearestPremulOver)->SPAN_ARGS;
BENCHMARK(BM_PixmanNearestPremulOver)->REFERENCE_ARGS;
BENCHMARK(BM_SpanBilinearPremulOver)->SPAN_ARGS;
BENCHMARK(BM_PixmanBilinearPremulOver)->REFERENCE_ARGS;

}  // namespace
