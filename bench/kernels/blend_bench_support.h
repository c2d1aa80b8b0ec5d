#pragma once
// A full screen of rows drawn by one blend type through the span dispatch, side by side
// with pixman compositing the same pixels (premultiplied, as pixman keeps them) with its
// nearest operator. Ours runs at the plain forms (label "plain") and the processor's.
#include <string>
#include <vector>

#include "kernel_bench_support.h"

namespace blend_bench {

using kernel_bench::kHeight;
using kernel_bench::kWidth;
using kernel_bench::Picture;

// A background: a smooth opaque colour field.
inline Picture Background() {
    Picture p(kWidth, kHeight);
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x)
            p.Row(y)[x] = 0xFF000000u | uint32_t(x * 255 / kWidth) << 16 | uint32_t(y * 255 / kHeight) << 8 | 0x60u;
    return p;
}

// A layer: a colour field whose alpha is 0 in the left third, rises across the middle
// third and is 255 in the right third.
inline Picture Layer() {
    Picture p(kWidth, kHeight);
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            const int32_t third = kWidth / 3;
            const uint32_t a = x < third ? 0 : x >= 2 * third ? 255 : uint32_t((x - third) * 255 / third);
            p.Row(y)[x] = a << 24 | uint32_t(200 - y % 50) << 16 | uint32_t(150 + x % 60) << 8 | 120u;
        }
    }
    return p;
}

inline Picture Premultiplied(Picture p) {
    for (uint32_t& pixel : p.pixels) {
        const uint32_t a = pixel >> 24;
        uint32_t q = a << 24;
        for (int shift = 0; shift < 24; shift += 8) q |= (((pixel >> shift) & 0xFF) * a / 255) << shift;
        pixel = q;
    }
    return p;
}

// Blend type `type` of the layer over the background, onto a destination without alpha;
// the premultiplied types get the layer premultiplied.
inline void Ours(benchmark::State& state, int32_t type, bool premultiplied) {
    kernel_bench::SetForms(state);
    Picture dst = Background(), src = premultiplied ? Premultiplied(Layer()) : Layer();
    const KernelSurface d = dst.Surface(), s = src.Surface();
    for (auto _ : state) {
        BltUnscaled(d, 0, 0, s, {0, 0, kWidth, kHeight}, type, 255, 0);
        benchmark::ClobberMemory();
    }
    kernel_bench::Finish(state);
}

inline void Pixman(benchmark::State& state, pixman_op_t op) {
    Picture dst = Background(), src = Premultiplied(Layer());
    kernel_bench::Composite(state, op, kernel_bench::Wrap(PIXMAN_a8r8g8b8, src), nullptr,
                            kernel_bench::Wrap(PIXMAN_x8r8g8b8, dst));
}

// One operation pixman offers, drawn by one of our blend types.
struct Operation {
    const char* name;
    int32_t blendType;
    pixman_op_t pixmanOp;
    bool premultiplied = false;  // the blend type reads premultiplied sources
};

// Registers ours (plain and processor forms) and pixman's for each operation.
inline bool Register(const char* family, const std::vector<Operation>& operations) {
    for (const Operation& op : operations) {
        const std::string name = std::string(family) + "/" + op.name;
        benchmark::RegisterBenchmark((name + "/ours").c_str(), [op](benchmark::State& state) {
            Ours(state, op.blendType, op.premultiplied);
        })->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "/pixman").c_str(), [op](benchmark::State& state) {
            Pixman(state, op.pixmanOp);
        })->Unit(benchmark::kMillisecond);
    }
    return true;
}

}  // namespace blend_bench
