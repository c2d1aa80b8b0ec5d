// The distortion at 800 x 600: one frame of the wobble (moving the grid and painting every
// cell from its moved quadrilateral) for a few cell sizes, half faded in, next to a plain
// copy of the frame. Aim: a frame under 2 ms for cells of 50 pixels and more.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "bench/setup_status.h"
#include "director/effects/glib_effect_distortion.h"
#include "foundation/class_guids.h"
#include "foundation/error_report.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"
#include "imaging/glib_bg.h"
#include "kernels/kernel_library.h"
#include "tests/foundation/driven_counter.h"

namespace {

constexpr int32_t kWidth = 800, kHeight = 600;

struct Screens {
    Screens() {
        RegisterAdditionalKernels();
        (void)GetInterfaceMng()->RegisterFactory(kClassGLibBg, new GLibFactory<GLibBg>);  // infallible
        (void)GetInterfaceMng()->RegisterInstance(kInstanceCounter, counter.Get());  // infallible
        std::mt19937 random(1);
        setup.Check(source->Create(kWidth, kHeight, 0, 0));
        setup.Check(dst->Create(kWidth, kHeight, 0, 0));
        if (source->GetBits())
            for (int32_t i = 0; i < kWidth * kHeight; ++i) source->GetBits()[i] = uint32_t(random());
    }

    SetupStatus setup;

    GLibInterfaceMng manager;
    ref_ptr<DrivenCounter> counter{new DrivenCounter};
    ref_ptr<IGBg> source{new GLibBg};
    ref_ptr<IGBg> dst{new GLibBg};
    LogFile log{"/dev/null"};
};

void BM_CopyFrame(benchmark::State& state) {
    Screens s;
    if (s.setup.Failed(state)) return;
    for (auto _ : state) {
        std::memcpy(s.dst->GetBits(), s.source->GetBits(), size_t(kWidth) * kHeight * 4);
        benchmark::ClobberMemory();
    }
}

// The argument is the cell size in pixels.
void BM_DistortionFrame(benchmark::State& state) {
    Screens s;
    if (s.setup.Failed(state)) return;
    const int32_t cell = int32_t(state.range(0));
    ref_ptr<GLibEffectDistortion> layer(new GLibEffectDistortion(cell, cell, 1.0f, 1.0f));
    GLibEffectDistortion::DistortionPulugin* wobble = layer->GetDistortion();
    wobble->OnAttach(layer.Get());
    layer->SetAlpha(128);
    const GRect whole{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        s.counter->Advance(16);
        wobble->Update(s.source.Get());
        wobble->Draw(s.dst.Get(), &whole, s.source.Get());
        benchmark::ClobberMemory();
    }
    wobble->OnDetach();
}

BENCHMARK(BM_CopyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DistortionFrame)->Arg(200)->Arg(100)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
