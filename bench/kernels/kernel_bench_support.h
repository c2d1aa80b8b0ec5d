#pragma once
// Pictures, forms and pixman wrapping shared by the kernel benchmarks.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "imaging/pixel_kernel_table.h"
#include "imaging/span_dispatch.h"
#include "kernels/kernel_library.h"

namespace kernel_bench {

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;

struct Picture {
    Picture(int32_t w, int32_t h) : width(w), height(h), pixels(size_t(w) * h) {}
    KernelSurface Surface() { return {pixels.data(), width * 4, width, height}; }
    uint32_t* Row(int32_t y) { return pixels.data() + size_t(y) * width; }
    uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(pixels.data()); }
    int32_t width, height;
    std::vector<uint32_t> pixels;
};

// An opaque smooth colour field with some texture, as a background picture is.
inline Picture Background(int32_t w, int32_t h) {
    Picture p(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            p.Row(y)[x] = 0xFF000000u | uint32_t(x * 255 / w) << 16 | uint32_t(y * 255 / h) << 8 |
                          uint32_t((x * 7 + y * 13) & 0xFF);
    return p;
}

// A premultiplied figure with a soft edge on a transparent field (mostly alpha 0 or 255).
inline Picture Figure(int32_t w, int32_t h) {
    Picture p(w, h);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const double dx = (x - w / 2.0) / (w * 0.3), dy = (y - h * 0.6) / (h * 0.55);
            const double edge = (1.0 - std::sqrt(dx * dx + dy * dy)) * w * 0.3 / 4.0;
            const uint32_t a = edge <= 0 ? 0 : edge >= 1 ? 255 : uint32_t(edge * 255);
            p.Row(y)[x] = a << 24 | (200 * a / 255) << 16 | (150 * a / 255) << 8 | (120 * a / 255);
        }
    }
    return p;
}

// Glyph-like coverage: runs of nothing and of full coverage with soft edges, on the scale given.
inline std::vector<uint8_t> Coverage(int32_t w, int32_t h, uint32_t full) {
    std::vector<uint8_t> mask(size_t(w) * h);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const int32_t cell = (x % 24) - 12, row = (y % 28) - 14;
            const int32_t d = std::abs(cell) * 3 + std::abs(row) * 2 - 18;
            mask[size_t(y) * w + x] = uint8_t(d <= 0 ? (d < -4 ? 0 : full) : d > 4 ? 0 : full * (4 - d) / 4);
        }
    }
    return mask;
}

inline pixman_image_t* Wrap(pixman_format_code_t format, Picture& p) {
    return pixman_image_create_bits(format, p.width, p.height, p.pixels.data(), p.width * 4);
}

// Argument 0 runs the plain forms, 1 the forms the processor allows.
inline void SetForms(benchmark::State& state) {
    RegisterAdditionalKernels();
    ForcePlainKernels(state.range(0) == 0);
    state.SetLabel(state.range(0) == 0 ? "plain" : "processor");
}

// Pixels of the destination frame written per iteration.
inline void Count(benchmark::State& state, int64_t pixels = int64_t(kWidth) * kHeight) {
    state.SetItemsProcessed(int64_t(state.iterations()) * pixels);
}

// Counts the frame's pixels and restores the processor's forms.
inline void Finish(benchmark::State& state) {
    Count(state);
    ForcePlainKernels(false);
}

// pixman compositing src, through mask if there is one, onto the whole frame dst, frame
// after frame; the images are released afterwards.
inline void Composite(benchmark::State& state, pixman_op_t op, pixman_image_t* src, pixman_image_t* mask,
                      pixman_image_t* dst) {
    for (auto _ : state) pixman_image_composite32(op, src, mask, dst, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    for (pixman_image_t* image : {src, mask, dst})
        if (image) pixman_image_unref(image);
    Count(state);
}

}  // namespace kernel_bench
