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

namespace {
// "ゲームを開始できません。シナリオとデータが読み込めませんでした(%08X)": the status
constexpr char kStartFailed[] =
    "\x83\x51\x81\x5B\x83\x80\x82\xF0\x8A\x4A\x8E\x6E\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81\x42\x83\x56"
    "\x83\x69\x83\x8A\x83\x49\x82\xC6\x83\x66\x81\x5B\x83\x5E\x82\xAA\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xDC"
    "\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD(%08X)";
}  // namespace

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
    ReportError(kStartFailed, static_cast<uint32_t>(status));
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
