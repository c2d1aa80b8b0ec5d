// An 800 × 600 frame drawn through the affine spans from a 1600 × 1600 picture turned by 30
// degrees about its centre (every sample inside the picture), beside pixman doing the same.
#include <cmath>

#include "kernel_bench_support.h"

using namespace kernel_bench;

namespace {

// Times a turned picture drawn row by row through a span function from the kernel table, and the
// same mapping given to pixman as one matrix. For each row, RunSpans gets the exact start from
// SourceAt, and the span then steps through the source by a fixed (du, dv). The short functions
// near the end pair the two sides by operator, filter and kind of source. The mapping is written
// out in both SourceAt and RunPixman, so the two must change together.
constexpr int32_t kSource = 1600;
const double kAngle = 30.0 * M_PI / 180.0;

// Source position of destination pixel (x, y), 16.16.
void SourceAt(int32_t x, int32_t y, int64_t& u, int64_t& v) {
    // Destination (0, 0) is (-400, -300) from the centre, so u = 800 - 346.41 + 150 = 603.59 and v
    // = 800 - 200 - 259.81 = 340.19 before scaling.
    const double dx = x - kWidth / 2.0, dy = y - kHeight / 2.0;
    u = std::llround((kSource / 2.0 + dx * std::cos(kAngle) - dy * std::sin(kAngle)) * 65536);
    v = std::llround((kSource / 2.0 + dx * std::sin(kAngle) + dy * std::cos(kAngle)) * 65536);
}

// Argument 0: plain forms or the processor's.
void RunSpans(benchmark::State& state, int32_t blendType, bool bilinear, bool premultiplied) {
    Picture src = premultiplied ? Figure(kSource, kSource) : Background(kSource, kSource);
    Picture dst = Background(kWidth, kHeight);
    SetForms(state);
    const AffineSpanSlots& slots = g_pixelKernels.spanKernels.affine[blendType];
    // Read from the table after SetForms has picked the forms, then held for the whole loop.
    const AffineSpan span = bilinear ? slots.bilinear : slots.nearest[0];
    // In 16.16 the step is 56756 and 32768. Rounding adds less than 0.01 pixel over a row, and the
    // next row starts afresh.
    const int64_t du = std::llround(std::cos(kAngle) * 65536), dv = std::llround(std::sin(kAngle) * 65536);
    for (auto _ : state) {
        for (int32_t y = 0; y < kHeight; ++y) {
            int64_t u, v;
            SourceAt(0, y, u, v);
            span(dst.Row(y), kWidth, src.pixels.data(), u, v, du, dv, kSource * 4);
        }
    }
    Finish(state);
}

void RunPixman(benchmark::State& state, pixman_op_t op, pixman_filter_t filter, bool premultiplied) {
    Picture src = premultiplied ? Figure(kSource, kSource) : Background(kSource, kSource);
    Picture dst = Background(kWidth, kHeight);
    pixman_image_t* d = Wrap(PIXMAN_x8r8g8b8, dst);
    pixman_image_t* s = Wrap(premultiplied ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8, src);
    const double c = std::cos(kAngle), n = std::sin(kAngle);
    // Where destination (0, 0) lands in the source: 603.59 and 340.19, as in SourceAt.
    const double tx = kSource / 2.0 - kWidth / 2.0 * c + kHeight / 2.0 * n;
    const double ty = kSource / 2.0 - kWidth / 2.0 * n - kHeight / 2.0 * c;
    pixman_transform_t turn = {{{pixman_double_to_fixed(c), pixman_double_to_fixed(-n), pixman_double_to_fixed(tx)},
                                {pixman_double_to_fixed(n), pixman_double_to_fixed(c), pixman_double_to_fixed(ty)},
                                {0, 0, pixman_fixed_1}}};
    pixman_image_set_transform(s, &turn);
    pixman_image_set_filter(s, filter, nullptr, 0);
    Composite(state, op, s, nullptr, d);
}

void BM_SpanAffineNearestCopy(benchmark::State& state) { RunSpans(state, kBlendCopy, false, false); }
void BM_PixmanAffineNearestCopy(benchmark::State& state) {
    RunPixman(state, PIXMAN_OP_SRC, PIXMAN_FILTER_NEAREST, false);
}
void BM_SpanAffineBilinearCopy(benchmark::State& state) { RunSpans(state, kBlendCopy, true, false); }
void BM_PixmanAffineBilinearCopy(benchmark::State& state) {
    RunPixman(state, PIXMAN_OP_SRC, PIXMAN_FILTER_BILINEAR, false);
}
void BM_SpanAffineBilinearPremulOver(benchmark::State& state) { RunSpans(state, kBlendPremulOver, true, true); }
void BM_PixmanAffineBilinearPremulOver(benchmark::State& state) {
    RunPixman(state, PIXMAN_OP_OVER, PIXMAN_FILTER_BILINEAR, true);
}

BENCHMARK(BM_SpanAffineNearestCopy)->Arg(0)->Arg(1);
BENCHMARK(BM_PixmanAffineNearestCopy);
BENCHMARK(BM_SpanAffineBilinearCopy)->Arg(0)->Arg(1);
BENCHMARK(BM_PixmanAffineBilinearCopy);
BENCHMARK(BM_SpanAffineBilinearPremulOver)->Arg(0)->Arg(1);
BENCHMARK(BM_PixmanAffineBilinearPremulOver);

}  // namespace
