// The display's present of an 800 × 600 frame: the whole frame, and a small dirty
// rectangle (a text cursor's worth), on the software path (SDL's dummy video driver and
// software renderer) and on the accelerated path (a GL renderer under an Xvfb server of
// the benchmark's own; skipped with a message where there is none).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"
#include "imaging/glib_bg.h"
#include "platform/platform.h"
#include "platform/testing/xvfb_server.h"
#include "runtime/glib_display_dx9.h"
#include "runtime/glib_draw_target_2d.h"
#include "runtime/glib_window.h"

namespace {

// A window and a display on the SDL platform; the accelerated one under Xvfb.
class PresentRig {
public:
    explicit PresentRig(bool accelerated) {
        if (accelerated) {
            server_ = platform::XvfbServer::Start(why_);
            if (!server_) return;
        } else {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
        }
        platform_ = platform::CreateSdlPlatform();
        platform::SetPlatform(platform_.get());
        manager_ = std::make_unique<GLibInterfaceMng>();
        IGInterfaceMng* mng = GetInterfaceMng();
        (void)mng->RegisterFactory(kClassGLibBg, new GLibFactory<GLibBg>);  // infallible
        (void)mng->RegisterFactory(kClassGLibDrawTarget2D, new GLibFactory<GLibDrawTarget2D>);  // infallible
        (void)mng->RegisterFactory(kClassGLibWindow, new GLibFactory<GLibWindow>);  // infallible
        (void)mng->RegisterFactory(kClassGLibRootJob, new GLibFactory<GLibRootJob>);  // infallible
        if (GFailed(CreateInstance(kClassGLibWindow, window_)) ||
            GFailed(window_->Create("bench", GLibDisplayDx9::kOwnWindowStyle, 0, 0, 800, 600, nullptr))) {
            why_ = "no window";
            return;
        }
        display_ = ref_ptr<GLibDisplayDx9>(new GLibDisplayDx9);
        if (GFailed(display_->Init(window_.Get(), 800, 600, 32, 0, 800, 600, 32,
                                   accelerated ? kPresenterAccelerated : kPresenterSoftware))) why_ = "no display";
        else if (accelerated && !display_->GetPresenter()) why_ = "no GL renderer under Xvfb";
        else ready_ = true;
    }
    ~PresentRig() {
        if (display_) (void)display_->Term();  // teardown
        display_.Release();
        window_.Release();
        manager_.reset();
        platform::SetPlatform(nullptr);
        platform_.reset();
    }

    bool Ready(benchmark::State& state) {
        if (!ready_) state.SkipWithError(("skipped: " + why_).c_str());
        return ready_;
    }
    // Invalidates the area and presents it.
    void Present(const GRect* area) {
        (void)display_->Invalidate(area);  // infallible
        (void)display_->Draw(false);  // best-effort
    }

private:
    std::unique_ptr<platform::XvfbServer> server_;
    std::unique_ptr<platform::Platform> platform_;
    std::unique_ptr<GLibInterfaceMng> manager_;
    ref_ptr<IGWindow> window_;
    ref_ptr<GLibDisplayDx9> display_;
    bool ready_ = false;
    std::string why_;
};

void PresentBench(benchmark::State& state, bool accelerated, bool whole) {
    PresentRig rig(accelerated);
    if (!rig.Ready(state)) return;
    const GRect small{392, 292, 408, 308};
    for (auto _ : state) rig.Present(whole ? nullptr : &small);
    state.SetItemsProcessed(state.iterations());
}

void BM_SoftwareFullFrame(benchmark::State& state) { PresentBench(state, false, true); }
void BM_SoftwareSmallRect(benchmark::State& state) { PresentBench(state, false, false); }
void BM_AcceleratedFullFrame(benchmark::State& state) { PresentBench(state, true, true); }
void BM_AcceleratedSmallRect(benchmark::State& state) { PresentBench(state, true, false); }

BENCHMARK(BM_SoftwareFullFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoftwareSmallRect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AcceleratedFullFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AcceleratedSmallRect)->Unit(benchmark::kMicrosecond);

}  // namespace
