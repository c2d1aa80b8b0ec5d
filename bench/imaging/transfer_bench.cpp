// Full-screen transfers of GLibBg side by side with the same work through pixman, and
// memcpy as the bandwidth limit. Each GLibBg case runs at the plain and the processor forms.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "bench/setup_status.h"
#include "foundation/ref_ptr.h"
#include "imaging/glib_bg.h"
#include "imaging/pixel_kernel_table.h"

namespace {

// Times whole-screen copies, blends, fills and nearest scalings of 32-bit pictures. A case builds
// its pictures first, with failures gathered in one SetupStatus, and returns before its loop if
// there was one. The GLibBg cases then call SetForms, loop and end with Finish, which undoes the
// choice of kernels; the pixman cases wrap their pixel buffers in place and release the wrappers
// after the loop. Both sides count destination bytes, 1,920,000 a pass, so their rates compare
// directly.
constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;

// A failure to make it fails the set-up; the image then holds no pixels.
ref_ptr<GLibBg> MakeImage(int32_t w, int32_t h, uint8_t alpha, SetupStatus& setup) {
    ref_ptr<GLibBg> image(new GLibBg);
    setup.Check(image->Create(w, h, alpha, 0));
    return image;
}

// A background: a smooth colour field.
ref_ptr<GLibBg> Background(int32_t w, int32_t h, SetupStatus& setup) {
    auto image = MakeImage(w, h, 0, setup);
    // Without pixels the failure is already in setup, so the empty image goes back and the case
    // stops at its own check.
    if (!image->GetBits()) return image;
    // Red grows along x and green down y. The division rounds down, so the ramps end at 254: 799 *
    // 255 / 800 = 254.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            image->GetLines()[y][x] = 0xFF000000u | uint32_t(x * 255 / w) << 16 | uint32_t(y * 255 / h) << 8 | 0x60u;
    return image;
}

// A stand picture: an opaque figure with a soft four-pixel edge on a transparent field, as
// the character pictures are (mostly alpha 0 or 255).
ref_ptr<GLibBg> Stand(int32_t w, int32_t h, SetupStatus& setup) {
    auto image = MakeImage(w, h, 1, setup);
    if (!image->GetBits()) return image;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            // An ellipse: at 800 × 600 its centre is (400, 360) and its half-axes are 240 and 330,
            // so the figure runs off the bottom of the picture.
            const double dx = (x - w / 2.0) / (w * 0.3), dy = (y - h * 0.6) / (h * 0.55);
            // Depth inside the outline, scaled so that 1 is four pixels along the horizontal axis.
            // At 800 × 600, x = 162 on row 360 gives (1 - 238/240) * 240 / 4 = 0.5, hence alpha
            // 127.
            const double edge = (1.0 - std::sqrt(dx * dx + dy * dy)) * w * 0.3 / 4.0;
            const uint32_t a = edge <= 0 ? 0 : edge >= 1 ? 255 : uint32_t(edge * 255);
            // The colour keeps its full strength whatever the alpha, so these pixels are straight
            // and need Premultiplied before pixman can blend them.
            image->GetLines()[y][x] = a << 24 | uint32_t(200 - y % 50) << 16 | uint32_t(150 + x % 60) << 8 | 120u;
        }
    }
    return image;
}

// The same pixels premultiplied, as pixman's a8r8g8b8 expects.
std::vector<uint32_t> Premultiplied(GLibBg& image) {
    const size_t n = size_t(image.GetRect()->right) * image.GetRect()->bottom;
    std::vector<uint32_t> out(n);
    for (size_t i = 0; i < n; ++i) {
        const uint32_t p = image.GetBits()[i], a = p >> 24;
        uint32_t q = a << 24;
        // Scales each colour byte by alpha, rounding down: 200 at alpha 127 becomes 99. No colour
        // byte can then exceed its alpha, and alpha 0 clears the whole pixel.
        for (int shift = 0; shift < 24; shift += 8) q |= (((p >> shift) & 0xFF) * a / 255) << shift;
        out[i] = q;
    }
    return out;
}

// Pixman works on these bits in place and does not own them, so the image or vector behind them
// must outlive the wrapper. The stride is in bytes and takes rows without padding.
pixman_image_t* Wrap(pixman_format_code_t format, uint32_t* bits, int32_t w, int32_t h) {
    return pixman_image_create_bits(format, w, h, bits, w * 4);
}

// Needs a case registered with an Arg. The cases call it after their set-up check, so an early
// return cannot leave the plain kernels forced for the cases that follow.
void SetForms(benchmark::State& state) {
    ForcePlainKernels(state.range(0) == 0);
    state.SetLabel(state.range(0) == 0 ? "plain" : "processor");
}

void Finish(benchmark::State& state) {
    // The cast comes first to make the whole product 64-bit: at 1,920,000 bytes a pass, 32 bits
    // would overflow past 1,118 passes.
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
    ForcePlainKernels(false);
}

// ---- opaque copy ----

void BM_MemcpyFullScreen(benchmark::State& state) {
    std::vector<uint32_t> src(size_t(kWidth) * kHeight, 0x123456u), dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size() * 4);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}
BENCHMARK(BM_MemcpyFullScreen);

void BM_BgOpaqueCopy(benchmark::State& state) {
    SetupStatus setup;
    auto dst = MakeImage(kWidth, kHeight, 0, setup), src = Background(kWidth, kHeight, setup);
    if (setup.Failed(state)) return;
    SetForms(state);
    for (auto _ : state) (void)dst->Blt(src.Get(), 0, 0, 255, nullptr, nullptr, nullptr, 0);  // infallible
    Finish(state);
}
BENCHMARK(BM_BgOpaqueCopy)->Arg(0)->Arg(1);

void BM_PixmanOpaqueCopy(benchmark::State& state) {
    SetupStatus setup;
    auto dst = MakeImage(kWidth, kHeight, 0, setup), src = Background(kWidth, kHeight, setup);
    if (setup.Failed(state)) return;
    // The x8r8g8b8 format ignores the top byte and SRC replaces the destination, which makes this
    // a plain copy.
    pixman_image_t* d = Wrap(PIXMAN_x8r8g8b8, dst->GetBits(), kWidth, kHeight);
    pixman_image_t* s = Wrap(PIXMAN_x8r8g8b8, src->GetBits(), kWidth, kHeight);
    for (auto _ : state) pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    pixman_image_unref(s);
    pixman_image_unref(d);
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}
BENCHMARK(BM_PixmanOpaqueCopy);

// ---- straight-alpha stand over a background ----

void BM_BgStandOverBackground(benchmark::State& state) {
    SetupStatus setup;
    auto bg = Background(kWidth, kHeight, setup), stand = Stand(kWidth, kHeight, setup), dst = MakeImage(kWidth, kHeight, 0, setup);
    if (setup.Failed(state)) return;
    SetForms(state);
    for (auto _ : state) {
        // The blend writes over its own input, so every pass starts from a fresh background;
        // otherwise the soft edge would be blended onto the last result. The restoring copy is
        // kept out of the timing.
        state.PauseTiming();
        std::memcpy(dst->GetBits(), bg->GetBits(), size_t(kWidth) * kHeight * 4);
        state.ResumeTiming();
        (void)dst->Blt(stand.Get(), 0, 0, 255, nullptr, nullptr, nullptr, 0);  // infallible
    }
    Finish(state);
}
BENCHMARK(BM_BgStandOverBackground)->Arg(0)->Arg(1);

void BM_PixmanStandOverBackground(benchmark::State& state) {
    SetupStatus setup;
    auto bg = Background(kWidth, kHeight, setup), stand = Stand(kWidth, kHeight, setup), dst = MakeImage(kWidth, kHeight, 0, setup);
    if (setup.Failed(state)) return;
    // Converted once, ahead of the loop, so the cost is not timed. The vector must live as long as
    // s, which points into it.
    std::vector<uint32_t> premultiplied = Premultiplied(*stand);
    pixman_image_t* d = Wrap(PIXMAN_x8r8g8b8, dst->GetBits(), kWidth, kHeight);
    pixman_image_t* s = Wrap(PIXMAN_a8r8g8b8, premultiplied.data(), kWidth, kHeight);
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(dst->GetBits(), bg->GetBits(), size_t(kWidth) * kHeight * 4);
        state.ResumeTiming();
        pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, d, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    }
    pixman_image_unref(s);
    pixman_image_unref(d);
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}
BENCHMARK(BM_PixmanStandOverBackground);

// ---- an opaque picture at an opacity ----

void BM_BgOpacity(benchmark::State& state) {
    SetupStatus setup;
    auto src = Background(kWidth, kHeight, setup), dst = MakeImage(kWidth, kHeight, 0, setup);
    if (setup.Failed(state)) return;
    SetForms(state);
    // The destination is not restored between passes: each one moves it about halfway to the
    // source, so the two soon nearly match. The pixman case below settles in the same way.
    for (auto _ : state) (void)dst->Blt(src.Get(), 0, 0, 128, nullptr, nullptr, nullptr, 0);  // infallible
    Finish(state);
}
BENCHMARK(BM_BgOpacity)->Arg(0)->Arg(1);

void BM_PixmanOpacity(benchmark::State& state) {
    SetupStatus setup;
    auto src = Background(kWidth, kHeight, setup), dst = MakeImage(kWidth, kHeight, 0, setup);
    if (setup.Failed(state)) return;
    pixman_image_t* d = Wrap(PIXMAN_x8r8g8b8, dst->GetBits(), kWidth, kHeight);
    pixman_image_t* s = Wrap(PIXMAN_x8r8g8b8, src->GetBits(), kWidth, kHeight);
    // Pixman colours have 16 bits a channel: 0x8080 is 128 * 257, the same fraction of 65535 as
    // 128 is of 255. The mask acts through its alpha, so its colour can stay zero.
    const pixman_color_t half{0, 0, 0, 0x8080};
    pixman_image_t* mask = pixman_image_create_solid_fill(&half);
    // The x8 source counts as opaque, so OVER through the mask weights the source by 128/255 and
    // the destination by the rest.
    for (auto _ : state) pixman_image_composite32(PIXMAN_OP_OVER, s, mask, d, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    pixman_image_unref(mask);
    pixman_image_unref(s);
    pixman_image_unref(d);
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}
BENCHMARK(BM_PixmanOpacity);

// ---- nearest scaling: a 400 × 300 picture doubled to the full screen ----

void BM_BgNearestScaled(benchmark::State& state) {
    SetupStatus setup;
    auto src = Background(kWidth / 2, kHeight / 2, setup), dst = MakeImage(kWidth, kHeight, 0, setup);
    if (setup.Failed(state)) return;
    const GSize size{kWidth, kHeight};
    SetForms(state);
    for (auto _ : state) (void)dst->Blt(src.Get(), 0, 0, 255, nullptr, &size, nullptr, 0);  // infallible
    Finish(state);
}
BENCHMARK(BM_BgNearestScaled)->Arg(0)->Arg(1);

void BM_PixmanNearestScaled(benchmark::State& state) {
    SetupStatus setup;
    auto src = Background(kWidth / 2, kHeight / 2, setup), dst = MakeImage(kWidth, kHeight, 0, setup);
    if (setup.Failed(state)) return;
    pixman_image_t* d = Wrap(PIXMAN_x8r8g8b8, dst->GetBits(), kWidth, kHeight);
    pixman_image_t* s = Wrap(PIXMAN_x8r8g8b8, src->GetBits(), kWidth / 2, kHeight / 2);
    pixman_transform_t scale;
    // A pixman transform maps destination to source, so doubling takes a factor of 0.5. The centre
    // of the last column, 799.5, lands at 399.75, in source column 399; no sample leaves the
    // source, so no repeat mode is needed.
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
    pixman_image_set_transform(s, &scale);
    pixman_image_set_filter(s, PIXMAN_FILTER_NEAREST, nullptr, 0);
    for (auto _ : state) pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    pixman_image_unref(s);
    pixman_image_unref(d);
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}
BENCHMARK(BM_PixmanNearestScaled);

// ---- nearest scaling down: a 1024 × 768 picture shrunk to the full screen ----

void BM_BgNearestShrunk(benchmark::State& state) {
    SetupStatus setup;
    auto src = Background(1024, 768, setup), dst = MakeImage(kWidth, kHeight, 0, setup);
    if (setup.Failed(state)) return;
    const GSize size{kWidth, kHeight};
    SetForms(state);
    for (auto _ : state) (void)dst->Blt(src.Get(), 0, 0, 255, nullptr, &size, nullptr, 0);  // infallible
    Finish(state);
}
BENCHMARK(BM_BgNearestShrunk)->Arg(0)->Arg(1);

void BM_PixmanNearestShrunk(benchmark::State& state) {
    SetupStatus setup;
    auto src = Background(1024, 768, setup), dst = MakeImage(kWidth, kHeight, 0, setup);
    if (setup.Failed(state)) return;
    pixman_image_t* d = Wrap(PIXMAN_x8r8g8b8, dst->GetBits(), kWidth, kHeight);
    pixman_image_t* s = Wrap(PIXMAN_x8r8g8b8, src->GetBits(), 1024, 768);
    pixman_transform_t scale;
    // 1024 / 800 and 768 / 600 are both 1.28, so one factor serves both axes. The last column's
    // centre, 799.5, lands at 1023.36, still inside the source.
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(1.28), pixman_double_to_fixed(1.28));
    pixman_image_set_transform(s, &scale);
    pixman_image_set_filter(s, PIXMAN_FILTER_NEAREST, nullptr, 0);
    for (auto _ : state) pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    pixman_image_unref(s);
    pixman_image_unref(d);
    // Counts the 480,000 destination pixels, not the 786,432 of the source, as Finish does for the
    // GLibBg case.
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}
BENCHMARK(BM_PixmanNearestShrunk);

// ---- overlay (type 14) of a tinted picture over the screen ----
// pixman has no fast path for its overlay: its general path would be no fair match, so the
// plain form is the reference here, and the straight-alpha stand above is the comparison
// with pixman for a blend of the same traffic.

void BM_BgOverlay(benchmark::State& state) {
    SetupStatus setup;
    auto dst = Background(kWidth, kHeight, setup), tint = MakeImage(kWidth, kHeight, 1, setup);
    // One straight colour with alpha 192 in every pixel. The fill reports to the same setup, so
    // the check below covers it too.
    setup.Check(tint->Fill(0xC0A08060u, nullptr));
    if (setup.Failed(state)) return;
    SetForms(state);
    for (auto _ : state) (void)dst->Blt(tint.Get(), 0, 0, 255, nullptr, nullptr, nullptr, 14);  // infallible
    Finish(state);
}
BENCHMARK(BM_BgOverlay)->Arg(0)->Arg(1);

// ---- a translucent colour over the frame (a window's box) ----

// The colour at half opacity over an opaque frame, and over a picture with alpha (255
// everywhere, as a captured screen has).
void BM_BgFillOpacity(benchmark::State& state) {
    SetupStatus setup;
    auto dst = Background(kWidth, kHeight, setup);
    if (setup.Failed(state)) return;
    SetForms(state);
    // The opacity is the separate argument 128; the colour's own top byte is 0.
    for (auto _ : state) (void)dst->FillRect(0x00204060u, 128, nullptr, nullptr, 0);  // infallible
    Finish(state);
}
BENCHMARK(BM_BgFillOpacity)->Arg(0)->Arg(1);

void BM_BgFillOpacityOntoAlpha(benchmark::State& state) {
    SetupStatus setup;
    auto dst = MakeImage(kWidth, kHeight, 1, setup);
    setup.Check(dst->Fill(0xFF806040u, nullptr));
    if (setup.Failed(state)) return;
    SetForms(state);
    for (auto _ : state) (void)dst->FillRect(0x00204060u, 128, nullptr, nullptr, 0);  // infallible
    Finish(state);
}
BENCHMARK(BM_BgFillOpacityOntoAlpha)->Arg(0)->Arg(1);

void BM_PixmanFillOver(benchmark::State& state) {
    SetupStatus setup;
    auto dst = Background(kWidth, kHeight, setup);
    if (setup.Failed(state)) return;
    pixman_image_t* d = Wrap(PIXMAN_x8r8g8b8, dst->GetBits(), kWidth, kHeight);
    // The fill colour premultiplied: 0x20, 0x40 and 0x60 at 128/255 come to 0x10, 0x20 and 0x30,
    // and each byte is repeated to fill 16 bits. A new colour or opacity in the fill cases has to
    // be worked out again here.
    const pixman_color_t half{0x1010, 0x2020, 0x3030, 0x8080};
    pixman_image_t* s = pixman_image_create_solid_fill(&half);
    for (auto _ : state) pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, d, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    pixman_image_unref(s);
    pixman_image_unref(d);
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}
BENCHMARK(BM_PixmanFillOver);

}  // namespace
