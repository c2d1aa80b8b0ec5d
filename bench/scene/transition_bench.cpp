// Screen transitions at 800 x 600: one frame of each fade drawn over the whole screen
// half-way through, the shading-off fade's preparation of its blur buffers, and a plain
// copy of the frame as the bandwidth floor; libyuv's ARGBInterpolate of the same pictures
// beside the cross fade. Aims: a cross fade frame, plain or with a
// rule, under 1 ms; the shading-off preparation under 60 ms.
#include <benchmark/benchmark.h>
#include <libyuv/planar_functions.h>

#include <cstring>
#include <random>

#include "bench/setup_status.h"
#include "foundation/class_guids.h"
#include "foundation/easing.h"
#include "foundation/error_report.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"
#include "imaging/glib_alpha_map.h"
#include "imaging/glib_bg.h"
#include "kernels/kernel_library.h"
#include "scene/transitions/sf_cross_fade.h"
#include "scene/transitions/sf_panel_fade.h"
#include "scene/transitions/sf_rotate_fade.h"
#include "scene/transitions/sf_shading_off_fade.h"
#include "scene/transitions/sf_zoom_fade.h"

namespace {

constexpr int32_t kWidth = 800, kHeight = 600, kDuration = 1000;

// The manager, the old and the new picture (noise, so nothing is uniform) and the screen.
struct Screens {
    Screens() {
        RegisterAdditionalKernels();
        (void)GetInterfaceMng()->RegisterFactory(kClassGLibBg, new GLibFactory<GLibBg>);  // infallible
        (void)GetInterfaceMng()->RegisterFactory(kClassGLibAlphaMap, new GLibFactory<GLibAlphaMap>);  // infallible
        from = Noise(1);
        to = Noise(2);
        dst = Noise(3);
    }
    ref_ptr<IGBg> Noise(uint32_t seed) {
        std::mt19937 random(seed);
        ref_ptr<IGBg> image(new GLibBg);
        setup.Check(image->Create(kWidth, kHeight, 0, 0));
        if (!image->GetBits()) return image;
        for (int32_t i = 0; i < kWidth * kHeight; ++i) image->GetBits()[i] = uint32_t(random());
        return image;
    }

    SetupStatus setup;
    GLibInterfaceMng manager;
    ref_ptr<IGBg> from, to, dst;
    LogFile log{"/dev/null"};
};

// Frames of a fade already set up and moved half-way.
void Frames(benchmark::State& state, Screens& s, IGFaderPlugin& fade) {
    fade.Progress(kDuration, kDuration / 2, s.to.Get());
    const GRect whole{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        fade.Draw(s.dst.Get(), &whole, s.to.Get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}

void BM_CopyFrame(benchmark::State& state) {
    Screens s;
    if (s.setup.Failed(state)) return;
    for (auto _ : state) {
        std::memcpy(s.dst->GetBits(), s.to->GetBits(), size_t(kWidth) * kHeight * 4);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}

void BM_CrossFadeFrame(benchmark::State& state) {
    Screens s;
    if (s.setup.Failed(state)) return;
    ref_ptr<SfCrossFade> fade(new SfCrossFade(kEaseSineInOut));
    fade->SetSource(kDuration, s.from.Get());
    Frames(state, s, *fade);
}

// Fraction 127, as the fade's level half-way (128 would take libyuv's averaging shortcut).
void BM_YuvCrossFadeFrame(benchmark::State& state) {
    Screens s;
    if (s.setup.Failed(state)) return;
    auto bytes = [](IGBg* image) { return reinterpret_cast<uint8_t*>(image->GetBits()); };
    for (auto _ : state) {
        libyuv::ARGBInterpolate(bytes(s.from.Get()), kWidth * 4, bytes(s.to.Get()), kWidth * 4, bytes(s.dst.Get()),
                                kWidth * 4, kWidth, kHeight, 127);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}

// A diagonal wipe by a rule of the screen's size, softness 32: half-way a band of the
// screen mixes, the rest is old or new.
void BM_CrossFadeRuleFrame(benchmark::State& state) {
    Screens s;
    if (s.setup.Failed(state)) return;
    ref_ptr<IGAlphaMap> rule(new GLibAlphaMap);
    s.setup.Check(rule->Create(kWidth, kHeight));
    if (s.setup.Failed(state)) return;
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) rule->GetBits()[y * kWidth + x] = uint8_t((x + y) * 255 / (kWidth + kHeight));
    ref_ptr<SfCrossFade> fade(new SfCrossFade(rule.Get(), 32, false, nullptr, kEaseLinear));
    fade->SetSource(kDuration, s.from.Get());
    Frames(state, s, *fade);
}

void BM_ShadingOffPreparation(benchmark::State& state) {
    Screens s;
    if (s.setup.Failed(state)) return;
    ref_ptr<SfShadingOffFade> fade(new SfShadingOffFade(int32_t(state.range(0)), false, s.log));
    for (auto _ : state) fade->SetImages(kDuration, s.from.Get(), s.to.Get());
}

void BM_ShadingOffFrame(benchmark::State& state) {
    Screens s;
    if (s.setup.Failed(state)) return;
    ref_ptr<SfShadingOffFade> fade(new SfShadingOffFade(int32_t(state.range(0)), false, s.log));
    fade->SetImages(kDuration, s.from.Get(), s.to.Get());
    Frames(state, s, *fade);
}

void BM_PanelFrame(benchmark::State& state) {
    Screens s;
    if (s.setup.Failed(state)) return;
    ref_ptr<SfPanelFade> fade(new SfPanelFade(1));
    fade->SetSource(kDuration, s.from.Get());
    Frames(state, s, *fade);
}

void BM_ZoomFrame(benchmark::State& state) {
    Screens s;
    if (s.setup.Failed(state)) return;
    SfZoomFade::Placement a, b;
    a.scaleX = a.scaleY = 0.5f;
    a.picture = s.from;
    b.scaleX = b.scaleY = 1.0f;
    b.picture = s.to;
    ref_ptr<SfZoomFade> fade(new SfZoomFade(a, b, 0));
    Frames(state, s, *fade);
}

void BM_RotateFrame(benchmark::State& state) {
    Screens s;
    if (s.setup.Failed(state)) return;
    ref_ptr<SfRotateFade> fade(new SfRotateFade(SfRotateFade::kTurnOld | SfRotateFade::kTurnNew, 1.0f));
    fade->SetSource(kDuration, s.from.Get());
    Frames(state, s, *fade);
}

BENCHMARK(BM_CopyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrossFadeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_YuvCrossFadeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrossFadeRuleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShadingOffPreparation)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShadingOffFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanelFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZoomFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RotateFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
