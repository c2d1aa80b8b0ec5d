#include "game/app_class.h"

#include "foundation/error_report.h"
#include "foundation/time_counter.h"
#include "game/display_screen_image.h"
#include "game/ending_count.h"
#include "game/start_screen_hold.h"
#include "game/text_sprite_notice.h"
#include "scenario/save_thumbnail.h"

namespace {
AppClass* g_app = nullptr;
}  // namespace

AppClass::AppClass() { g_app = this; }

AppClass::~AppClass() {
    if (g_app == this) g_app = nullptr;
    player_.Release();
}

GResult AppClass::Init() {
    const GResult result = GLibApp::Init();
    SetScreenImageSource([this] { return CopyDisplayScreen(GetDisplay()); });
    SetScenarioNoticeMaker(&TextSpriteNotice::Make);
    return result;
}

GResult AppClass::Exit() {
    // Also when the window was closed in the middle of the main job: the global data
    // (read marks, settings) must reach the disk, while the devices are still up.
    TermPlayer();
    SetScenarioNoticeMaker(nullptr);
    SetScreenImageSource(nullptr);
    return GLibApp::Exit();
}

void AppClass::TermPlayer() {
    if (!player_) return;
    player_->Uninit();
    player_.Release();
}

GResult AppClass::FailStart(GResult status) {
    ReportError("The game could not be started: its story and data could not be loaded (%08X).",
                static_cast<uint32_t>(status));
    return status;
}

GResult AppClass::Main() {
    // The start-up and the opening count towards the time the start screen stays.
    GLibTimeCounter sinceStart;
    const GResult status = InitFromConfig();
    if (GFailed(status)) return FailStart(status);
    HoldStartScreen(sinceStart);
    for (int32_t choice = 0; DispatchTitleChoice(choice = RunTitleMenu(choice));) {
    }
    return kGOk;
}

IGScPlayer* GetScPlayer() { return g_app ? g_app->GetPlayer() : nullptr; }

int32_t GetExitCount() {
    return EndingsReached(GetScPlayer());
}
