#include "game/app_class.h"

#include "foundation/error_report.h"
#include "foundation/time_counter.h"
#include "game/display_screen_image.h"
#include "game/start_screen_hold.h"
#include "game/text_sprite_notice.h"
#include "scenario/save_thumbnail.h"
#include "screens/title/title_menu.h"

GResult AppClass::Init() {
    const GResult result = GLibApp::Init();
    SetScreenImageSource([this] { return CopyDisplayScreen(GetDisplay()); });
    SetScenarioNoticeMaker(&TextSpriteNotice::Make);
    return result;
}

GResult AppClass::Exit() {
    SetScenarioNoticeMaker(nullptr);
    SetScreenImageSource(nullptr);
    return GLibApp::Exit();
}

GResult AppClass::Main() {
    // The start-up and the opening count towards the time the start screen stays.
    GLibTimeCounter sinceStart;
    const GResult status = InitFromConfig();
    if (GFailed(status)) {
        // Reported, so that a start that fails never ends the program without a word.
        ReportError("The game could not be started: its story and data could not be loaded (%08X).", uint32_t(status));
        return status;
    }
    HoldStartScreen(sinceStart);
    for (int32_t choice = 0; (choice = RunTitleMenu(choice)) != kTitleQuit;) {
    }
    player_->Uninit();
    player_.Release();
    return kGOk;
}
