#include "scene/transitions/scene_fades.h"

#include <exception>

#include "foundation/class_guids.h"
#include "foundation/glib_if_singleton.h"
#include "foundation/ref_ptr.h"
#include "runtime/glib_app_manager.h"
#include "runtime/ig_display.h"
#include "runtime/ig_scene_fader.h"
#include "scene/transitions/ig_fader_plugin.h"

namespace {

// Held for the call: the display makes a new fader whenever it remakes its surface.
ref_ptr<IGSceneFader> DisplayFader() {
    IGDisplay* display = GLibIfSingleton<IGDisplay>::GetInstance(kInstanceDisplay);
    return ref_ptr<IGSceneFader>(display ? display->GetSceneFader() : nullptr);
}

// One frame step; false when no application runs, so that no wait spins without frames.
bool Step() {
    IGApp* app = GetCurrentApp();
    if (app) app->Step();
    return app != nullptr;
}

// Stops the fader when the scope is left by an exception.
class StopOnUnwind {
public:
    StopOnUnwind() : exceptions_(std::uncaught_exceptions()) {}
    ~StopOnUnwind() {
        if (fader && std::uncaught_exceptions() > exceptions_) (void)fader->Stop();  // teardown
    }
    StopOnUnwind(const StopOnUnwind&) = delete;
    StopOnUnwind& operator=(const StopOnUnwind&) = delete;

    ref_ptr<IGSceneFader> fader;

private:
    int exceptions_;
};

// The frame, the start, and the fader that was started.
void Begin(StopOnUnwind& guard, IGFaderPlugin* transition, int32_t duration) {
    Step();
    guard.fader = DisplayFader();
    if (guard.fader) guard.fader->Start(transition, duration);
}

}  // namespace

void PrepareFade() {
    StopOnUnwind guard;
    Step();
    guard.fader = DisplayFader();
    if (guard.fader) guard.fader->Prepare();
    Step();
}

void StartFader(IGFaderPlugin* transition, int32_t duration) {
    const ref_ptr<IGFaderPlugin> held(transition);
    StopOnUnwind guard;
    Begin(guard, transition, duration);
    Step();
}

void RunFader(IGFaderPlugin* transition, int32_t duration) {
    const ref_ptr<IGFaderPlugin> held(transition);
    StopOnUnwind guard;
    Begin(guard, transition, duration);
    while (Step() && guard.fader && guard.fader->IsRunning()) {
    }
}

void EndFade() {
    Step();
    if (const ref_ptr<IGSceneFader> fader = DisplayFader()) (void)fader->Stop();  // best-effort
    Step();
}

void StopSceneFader() {
    if (const ref_ptr<IGSceneFader> fader = DisplayFader()) (void)fader->Stop();  // best-effort
}

bool IsSceneFading() {
    const ref_ptr<IGSceneFader> fader = DisplayFader();
    return fader && fader->IsRunning();
}
