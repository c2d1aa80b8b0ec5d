#include "game/app_class.h"

#include "foundation/class_guids.h"
#include "foundation/error_report.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/time_counter.h"
#include "ui/display_screen_image.h"
#include "screens/ending/ending_count.h"
#include "game/memory_replay.h"
#include "game/start_screen_hold.h"
#include "game/text_sprite_notice.h"
#include "runtime/glib_app_manager.h"

AppClass::~AppClass() { player_.Release(); }

GResult AppClass::Init() {
    const GResult result = GLibApp::Init();
    (void)GetInterfaceMng()->RegisterInstance(kInstanceScreenImageSource, new DisplayScreenImageSource(*this));  // infallible
    (void)GetInterfaceMng()->RegisterInstance(kInstanceScenarioNoticeMaker, new TextSpriteNoticeMaker);  // infallible
    (void)GetInterfaceMng()->RegisterInstance(kInstanceSceneReplayMaker, new MemoryReplayMaker);  // infallible
    return result;
}

GResult AppClass::Exit() {
    // Also when the window was closed in the middle of the main job: the global data
    // (read marks, settings) must reach the disk, while the devices are still up.
    TermPlayer();
    (void)GetInterfaceMng()->RegisterInstance(kInstanceSceneReplayMaker, nullptr);  // teardown
    (void)GetInterfaceMng()->RegisterInstance(kInstanceScenarioNoticeMaker, nullptr);  // teardown
    (void)GetInterfaceMng()->RegisterInstance(kInstanceScreenImageSource, nullptr);  // teardown
    return GLibApp::Exit();
}

void AppClass::TermPlayer() {
    if (!player_) return;
    (void)player_->Uninit();  // teardown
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

IGScPlayer* GetScPlayer() {
    auto* app = dynamic_cast<AppClass*>(GetCurrentApp());
    return app ? app->GetPlayer() : nullptr;
}

int32_t GetExitCount() {
    return EndingsReached(GetScPlayer());
}
