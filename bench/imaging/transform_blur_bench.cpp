// Full-screen smooth zoom, rotated quadrilateral and box blurs of GLibBg, side by side with
// the same work through pixman (bilinear and nearest affine transforms) and, for the blur,
// with a reference box blur of running sums that walks memory as well as it can. Every case
// fills every pixel of the screen. GLibBg cases run at the plain and processor forms.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/setup_status.h"
#include "foundation/ref_ptr.h"
#include "imaging/glib_bg.h"
#include "imaging/pixel_kernel_table.h"

namespace {

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;
constexpr double kTurn = 0.2;  // radians, about 11.5 degrees

// A picture with detail in every channel, opaque.
ref_ptr<GLibBg> Picture(int32_t w, int32_t h, SetupStatus& setup) {
    ref_ptr<GLibBg> image(new GLibBg);
    setup.Check(image->Create(w, h, 0, 0));
    if (!image->GetBits()) return image;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            image->GetLines()[y][x] = 0xFF000000u | uint32_t((x * 7 + y) & 0xFF) << 16 | uint32_t((x ^ y) & 0xFF) << 8 |
                                      uint32_t((x * y) >> 4 & 0xFF);
    return image;
}

pixman_image_t* Wrap(GLibBg& image) {
    return pixman_image_create_bits(PIXMAN_x8r8g8b8, image.GetRect()->right, image.GetRect()->bottom,
                                    image.GetBits(), image.GetPitch());
}

void SetForms(benchmark::State& state) {
    ForcePlainKernels(state.range(0) == 0);
    state.SetLabel(state.range(0) == 0 ? "plain" : "processor");
}

void Finish(benchmark::State& state) {
    state.SetItemsProcessed(int64_t(state.iterations()) * kWidth * kHeight);
    ForcePlainKernels(false);
}

// ---- bilinear zoom: 640 × 480 stretched over the full screen ----

void BM_GLibBgSmoothZoom(benchmark::State& state) {
    SetForms(state);
    SetupStatus setup;
    ref_ptr<GLibBg> src = Picture(640, 480, setup);
    ref_ptr<GLibBg> dst = Picture(kWidth, kHeight, setup);
    if (setup.Failed(state)) return;
    const GSize size{kWidth, kHeight};
    for (auto _ : state) {
        (void)dst->Blt(src.Get(), 0, 0, 255, nullptr, &size, nullptr, kBgBltSmooth);  // infallible
        benchmark::ClobberMemory();
    }
    Finish(state);
}
BENCHMARK(BM_GLibBgSmoothZoom)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PixmanBilinearZoom(benchmark::State& state) {
    SetupStatus setup;
    ref_ptr<GLibBg> src = Picture(640, 480, setup);
    ref_ptr<GLibBg> dst = Picture(kWidth, kHeight, setup);
    if (setup.Failed(state)) return;
    pixman_image_t* s = Wrap(*src);
    pixman_image_t* d = Wrap(*dst);
    pixman_transform_t t;
    pixman_transform_init_scale(&t, pixman_double_to_fixed(640.0 / kWidth), pixman_double_to_fixed(480.0 / kHeight));
    pixman_image_set_transform(s, &t);
    pixman_image_set_filter(s, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(s, PIXMAN_REPEAT_PAD);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(s);
    pixman_image_unref(d);
    state.SetItemsProcessed(int64_t(state.iterations()) * kWidth * kHeight);
}
BENCHMARK(BM_PixmanBilinearZoom)->Unit(benchmark::kMicrosecond);

// ---- rotated quadrilateral over the whole screen, nearest samples ----

// A picture large enough that, turned about its centre onto the screen's, it covers the
// whole screen: both sides then draw every pixel.
constexpr int32_t kTurnedWidth = 920;   // at least 800 cos + 600 sin
constexpr int32_t kTurnedHeight = 760;  // at least 800 sin + 600 cos

void BM_GLibBgRotatedQuad(benchmark::State& state) {
    SetForms(state);
    SetupStatus setup;
    ref_ptr<GLibBg> src = Picture(kTurnedWidth, kTurnedHeight, setup);
    ref_ptr<GLibBg> dst = Picture(kWidth, kHeight, setup);
    if (setup.Failed(state)) return;
    const GPoint srcCorners[4] = {{0, 0}, {kTurnedWidth, 0}, {0, kTurnedHeight}, {kTurnedWidth, kTurnedHeight}};
    GPoint dstCorners[4];
    const double c = std::cos(kTurn), s = std::sin(kTurn);
    for (int i = 0; i < 4; ++i) {
        const double x = srcCorners[i].x - kTurnedWidth / 2.0, y = srcCorners[i].y - kTurnedHeight / 2.0;
        dstCorners[i] = GPoint{int32_t(std::lround(kWidth / 2.0 + x * c - y * s)),
                               int32_t(std::lround(kHeight / 2.0 + x * s + y * c))};
    }
    for (auto _ : state) {
        (void)dst->BltQuad(src.Get(), srcCorners, dstCorners, 255, nullptr, 0, kBgBltNormal);  // infallible
        benchmark::ClobberMemory();
    }
    Finish(state);
}
BENCHMARK(BM_GLibBgRotatedQuad)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PixmanRotatedNearest(benchmark::State& state) {
    SetupStatus setup;
    ref_ptr<GLibBg> src = Picture(kTurnedWidth, kTurnedHeight, setup);
    ref_ptr<GLibBg> dst = Picture(kWidth, kHeight, setup);
    if (setup.Failed(state)) return;
    pixman_image_t* s = Wrap(*src);
    pixman_image_t* d = Wrap(*dst);
    // Destination to source: rotate back about the centre.
    pixman_transform_t t;
    pixman_transform_init_translate(&t, pixman_double_to_fixed(-kWidth / 2.0), pixman_double_to_fixed(-kHeight / 2.0));
    pixman_transform_rotate(&t, nullptr, pixman_double_to_fixed(std::cos(kTurn)), pixman_double_to_fixed(-std::sin(kTurn)));
    pixman_transform_translate(&t, nullptr, pixman_double_to_fixed(kTurnedWidth / 2.0),
                               pixman_double_to_fixed(kTurnedHeight / 2.0));
    pixman_image_set_transform(s, &t);
    pixman_image_set_filter(s, PIXMAN_FILTER_NEAREST, nullptr, 0);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(s);
    pixman_image_unref(d);
    state.SetItemsProcessed(int64_t(state.iterations()) * kWidth * kHeight);
}
BENCHMARK(BM_PixmanRotatedNearest)->Unit(benchmark::kMicrosecond);

// ---- box blurs of the full screen ----

// The reference: a separable box blur with running sums; the border boxes divide by the
// pixels inside the image, through a 16-bit reciprocal with rounding. Both passes walk memory
// in order, byte by byte so that the compiler can use vectors: the rows one by one, then the
// columns all at once, a row of sums moving down the image.
void ReferenceBoxBlur(std::vector<uint32_t>& pixels, std::vector<uint32_t>& scratch, int32_t w, int32_t h, int32_t r) {
    scratch.resize(pixels.size());
    const size_t lanes = size_t(w) * 4;
    std::vector<uint32_t> sums(lanes);
    const auto reciprocal = [](uint32_t count) { return (65536 + count / 2) / count; };
    // One pass over n items of 4 bytes, stride apart (in items); sums hold 4 lanes per item.
    const auto pass = [&](const uint8_t* in, uint8_t* out, int32_t n, size_t stride, size_t width) {
        std::fill(sums.begin(), sums.begin() + ptrdiff_t(width), 0u);
        const auto add = [&](int32_t i, uint32_t sign) {
            const uint8_t* item = in + size_t(i) * stride;
            for (size_t k = 0; k < width; ++k) sums[k] += sign * item[k];
        };
        uint32_t count = 0;
        for (int32_t i = 0; i <= r && i < n; ++i, ++count) add(i, 1);
        for (int32_t i = 0; i < n; ++i) {
            const uint32_t scale = reciprocal(count);
            uint8_t* item = out + size_t(i) * stride;
            for (size_t k = 0; k < width; ++k) item[k] = uint8_t((sums[k] * scale + 32768) >> 16);
            if (i - r >= 0) {
                add(i - r, uint32_t(-1));
                --count;
            }
            if (i + r + 1 < n) {
                add(i + r + 1, 1);
                ++count;
            }
        }
    };
    auto* image = reinterpret_cast<uint8_t*>(pixels.data());
    auto* middle = reinterpret_cast<uint8_t*>(scratch.data());
    for (int32_t y = 0; y < h; ++y) {
        const size_t row = size_t(y) * lanes;
        // Along a row the items are the pixels, 4 bytes apart, one pixel's 4 lanes at a time.
        pass(image + row, middle + row, w, 4, 4);
    }
    pass(middle, image, h, lanes, lanes);
}

void BM_GLibBgBlur(benchmark::State& state) {
    ForcePlainKernels(state.range(1) == 0);
    state.SetLabel(state.range(1) == 0 ? "plain" : "processor");
    const int32_t reach = int32_t(state.range(0));
    SetupStatus setup;
    ref_ptr<GLibBg> image = Picture(kWidth, kHeight, setup);
    if (setup.Failed(state)) return;
    for (auto _ : state) {
        (void)image->Blur(reach, reach, reach, reach, nullptr);  // infallible
        benchmark::ClobberMemory();
    }
    Finish(state);
}
// Reach 5: the 11 × 11 box; reach 7: the radius-7 blur (15 × 15).
BENCHMARK(BM_GLibBgBlur)->Args({5, 0})->Args({5, 1})->Args({7, 0})->Args({7, 1})->Unit(benchmark::kMicrosecond);

void BM_ReferenceBoxBlur(benchmark::State& state) {
    const int32_t reach = int32_t(state.range(0));
    SetupStatus setup;
    ref_ptr<GLibBg> image = Picture(kWidth, kHeight, setup);
    if (setup.Failed(state)) return;
    std::vector<uint32_t> pixels(image->GetBits(), image->GetBits() + size_t(kWidth) * kHeight), scratch;
    for (auto _ : state) {
        ReferenceBoxBlur(pixels, scratch, kWidth, kHeight, reach);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kWidth * kHeight);
}
BENCHMARK(BM_ReferenceBoxBlur)->Arg(5)->Arg(7)->Unit(benchmark::kMicrosecond);

}  // namespace
