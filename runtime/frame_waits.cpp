/*
 * Drives the current application's Step from inside a caller that has to wait, by count, by time
 * or by condition.
 */
#include "runtime/frame_waits.h"

#include "foundation/time_counter.h"
#include "runtime/glib_app_manager.h"

void PumpFrame() {
    if (IGApp* app = GetCurrentApp()) app->Step();
}

void PumpFrames(int32_t count) {
    for (int32_t i = 0; i < count; ++i) PumpFrame();
}

void WaitFrames(int32_t ms) {
    GLibTimeCounter timer;
    timer.Set(0, 0);
    // Without a running application no time would ever pass.
    while (timer.GetTime() < ms) {
        // Looked up anew for each step, since the application may be gone after the last one.
        IGApp* app = GetCurrentApp();
        if (!app) return;
        app->Step();
    }
}

void PumpFramesUntil(const std::function<bool()>& done) {
    while (!done()) {
        IGApp* app = GetCurrentApp();
        if (!app) return;
        app->Step();
    }
}
