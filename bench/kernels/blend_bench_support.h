#pragma once
// A full screen of rows drawn by one blend type through the span dispatch, side by side
// with pixman compositing the same pixels (premultiplied, as pixman keeps them) with its
// nearest operator. Ours runs at the plain forms (label "plain") and the processor's.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <string>
#include <vector>

#include "imaging/pixel_kernel_table.h"
#include "imaging/span_dispatch.h"
#include "kernels/kernel_library.h"

namespace blend_bench {

inline constexpr int32_t kWidth = 800;
inline constexpr int32_t kHeight = 600;
inline constexpr size_t kPixels = size_t(kWidth) * kHeight;

// A background: a smooth opaque colour field.
inline std::vector<uint32_t> Background() {
    std::vector<uint32_t> p(kPixels);
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x)
            p[size_t(y) * kWidth + x] = 0xFF000000u | uint32_t(x * 255 / kWidth) << 16 |
                                        uint32_t(y * 255 / kHeight) << 8 | 0x60u;
    return p;
}

// A layer: a colour field whose alpha is 0 in the left third, rises across the middle
// third and is 255 in the right third.
inline std::vector<uint32_t> Layer() {
    std::vector<uint32_t> p(kPixels);
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            const int32_t third = kWidth / 3;
            const uint32_t a = x < third ? 0 : x >= 2 * third ? 255 : uint32_t((x - third) * 255 / third);
            p[size_t(y) * kWidth + x] = a << 24 | uint32_t(200 - y % 50) << 16 | uint32_t(150 + x % 60) << 8 | 120u;
        }
    }
    return p;
}

inline std::vector<uint32_t> Premultiplied(const std::vector<uint32_t>& straight) {
    std::vector<uint32_t> out(straight.size());
    for (size_t i = 0; i < straight.size(); ++i) {
        const uint32_t p = straight[i], a = p >> 24;
        uint32_t q = a << 24;
        for (int shift = 0; shift < 24; shift += 8) q |= (((p >> shift) & 0xFF) * a / 255) << shift;
        out[i] = q;
    }
    return out;
}

inline void Count(benchmark::State& state) { state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kPixels)); }

// Blend type `type` of the layer over the background, onto a destination without alpha;
// the premultiplied types get the layer premultiplied.
inline void Ours(benchmark::State& state, int32_t type, bool premultiplied) {
    SetupPixelKernels();
    RegisterAdditionalKernels();
    const bool plain = state.range(0) == 0;
    ForcePlainKernels(plain);
    state.SetLabel(plain ? "plain" : "processor");
    std::vector<uint32_t> dst = Background(), src = premultiplied ? Premultiplied(Layer()) : Layer();
    const KernelSurface d{dst.data(), kWidth * 4, kWidth, kHeight}, s{src.data(), kWidth * 4, kWidth, kHeight};
    for (auto _ : state) {
        BltUnscaled(d, 0, 0, s, {0, 0, kWidth, kHeight}, type, 255, 0);
        benchmark::ClobberMemory();
    }
    ForcePlainKernels(false);
    Count(state);
}

inline void Pixman(benchmark::State& state, pixman_op_t op) {
    std::vector<uint32_t> dst = Background(), src = Premultiplied(Layer());
    pixman_image_t* d = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, dst.data(), kWidth * 4);
    pixman_image_t* s = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, src.data(), kWidth * 4);
    for (auto _ : state) {
        pixman_image_composite32(op, s, nullptr, d, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(s);
    pixman_image_unref(d);
    Count(state);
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
