/*
 * Carries the settings under "config" in the global data over to the running game, and lets a
 * change to them be cancelled. StoreScreenMode comes first: it records the display's present mode
 * and takes a snapshot of the settings. ApplyConfig then either keeps the edited settings or puts
 * the snapshot back, and in both cases pushes the result to the keys, frame timing, display and
 * text window. Only the keeping path saves the global data.
 */
#include "foundation/cdb_data.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/error_report.h"
#include "runtime/glib_app.h"
#include "runtime/glib_app_manager.h"
#include "runtime/ig_display.h"
#include "runtime/ig_input.h"
#include "scenario/cdb_read.h"
#include "scenario/config_settings.h"
#include "scenario/glib_scenario.h"
#include "scenario/player_keys.h"

namespace {

struct ScreenMode {
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 0;
    uint8_t fullscreen = 0;
};

ScreenMode RequestedMode(IGDisplay& display) {
    ScreenMode mode;
    (void)display.GetScreenMode(&mode.width, &mode.height, &mode.depth, &mode.fullscreen);  // infallible
    // A depth of 0 is taken as 32, so that ModeSwitch and StoreScreenMode treat such a mode as a
    // deep one.
    if (mode.depth == 0) mode.depth = 32;
    return mode;
}

// The switch "config/screen/screen" asks of the display; none when it shows that already.
std::optional<ScreenMode> ModeSwitch(const std::string& wanted, ScreenMode mode) {
    // Depth 24 counts as "full32" already, so a full-screen 24-bit display is not switched. A
    // windowed 32-bit mode asked for "full16" becomes depth 16, full screen, at the same width and
    // height.
    const bool deep = mode.depth == 32 || mode.depth == 24;
    if (wanted == "full16" && !(mode.fullscreen && mode.depth == 16)) {
        mode.depth = 16;
        mode.fullscreen = 1;
    } else if (wanted == "full32" && !(mode.fullscreen && deep)) {
        mode.depth = 32;
        mode.fullscreen = 1;
    } else if (wanted == "window" && mode.fullscreen) {
        mode.fullscreen = 0;
    } else {
        return std::nullopt;
    }
    return mode;
}

}  // namespace

GResult GLibScenario::StoreScreenMode() {
    if (!global_) return kGOk;
    if (const ref_ptr<IGDisplay> display = FindInstance<IGDisplay>(kInstanceDisplay)) {
        // The mode goes into the settings before the snapshot is taken, so a cancel also brings
        // the display back to the mode it had at this point.
        const ScreenMode mode = RequestedMode(*display);
        const char* name = !mode.fullscreen ? "window" : mode.depth == 16 ? "full16" : "full32";
        (void)global_->GetStringData("config/screen/screen")->SetString(name);  // infallible
    }
    configSnapshot_ = ref_ptr<IGCDBNode>(new GLibCDBNode());
    const GResult kept = configSnapshot_->CopyFrom(global_->GetOrCreateNode("config"));
    // A partial snapshot must not be put back over the settings by a cancel.
    if (GFailed(kept)) configSnapshot_.Release();
    return kept;
}

GResult GLibScenario::ApplyConfig(bool revert) {
    if (!global_) return kGOk;
    if (revert && configSnapshot_) {
        const GResult reverted = global_->GetOrCreateNode("config")->CopyFrom(configSnapshot_.Get());
        // A failed restore returns before anything is applied and keeps the snapshot.
        if (GFailed(reverted)) return reverted;
    }
    (void)SetKeyConfig();  // infallible

    ApplyAutoHide(global_.Get());

    if (const std::optional<FramePeriods> periods =
            FramePeriodsForCpuShare(FindCDBString(global_.Get(), "/config/system/cpu_share")))
        if (auto* app = dynamic_cast<GLibApp*>(GetCurrentApp())) app->SetFramePeriods(periods->activeMs, periods->inactiveMs);

    if (const ref_ptr<IGDisplay> display = FindInstance<IGDisplay>(kInstanceDisplay)) {
        const std::optional<ScreenMode> mode =
            ModeSwitch(FindCDBString(global_.Get(), "config/screen/screen"), RequestedMode(*display));
        if (mode && GFailed(display->SetScreenMode(mode->width, mode->height, mode->depth, mode->fullscreen)))
            GetSystemLog().Print("The screen mode %dx%d could not be set.", mode->width, mode->height);
    }

    if (director_) (void)director_->RefreshTextWindow();  // best-effort
    // With the snapshot gone, a later revert has nothing to put back until StoreScreenMode runs
    // again; it would just apply the current settings.
    configSnapshot_.Release();
    // The settings only last when the global save is written; a failure there is the caller's to show.
    return revert ? kGOk : SaveGlobalData();
}

GResult GLibScenario::SetKeyConfig() {
    BindPlayerKeys(FindInstance<IGInput>(kInstanceInput).Get(), global_.Get());
    return kGOk;
}
