#include "foundation/cdb_data.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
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
    display.GetScreenMode(&mode.width, &mode.height, &mode.depth, &mode.fullscreen);
    if (mode.depth == 0) mode.depth = 32;
    return mode;
}

// The switch "config/screen/screen" asks of the display; none when it shows that already.
std::optional<ScreenMode> ModeSwitch(const std::string& wanted, ScreenMode mode) {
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
        const ScreenMode mode = RequestedMode(*display);
        const char* name = !mode.fullscreen ? "window" : mode.depth == 16 ? "full16" : "full32";
        global_->GetStringData("config/screen/screen")->SetString(name);
    }
    configSnapshot_ = ref_ptr<IGCDBNode>(new GLibCDBNode());
    configSnapshot_->CopyFrom(global_->GetOrCreateNode("config"));
    return kGOk;
}

GResult GLibScenario::ApplyConfig(bool revert) {
    if (!global_) return kGOk;
    if (revert && configSnapshot_) global_->GetOrCreateNode("config")->CopyFrom(configSnapshot_.Get());
    (void)SetKeyConfig();  // infallible

    ApplyAutoHide(global_.Get());

    if (const std::optional<FramePeriods> periods =
            FramePeriodsForCpuShare(FindCDBString(global_.Get(), "/config/system/cpu_share")))
        if (auto* app = dynamic_cast<GLibApp*>(GetCurrentApp())) app->SetFramePeriods(periods->activeMs, periods->inactiveMs);

    if (const ref_ptr<IGDisplay> display = FindInstance<IGDisplay>(kInstanceDisplay)) {
        const std::optional<ScreenMode> mode =
            ModeSwitch(FindCDBString(global_.Get(), "config/screen/screen"), RequestedMode(*display));
        if (mode) display->SetScreenMode(mode->width, mode->height, mode->depth, mode->fullscreen);
    }

    if (director_) director_->RefreshTextWindow();
    configSnapshot_.Release();
    if (!revert) SaveGlobalData();
    return kGOk;
}

GResult GLibScenario::SetKeyConfig() {
    BindPlayerKeys(FindInstance<IGInput>(kInstanceInput).Get(), global_.Get());
    return kGOk;
}
