// What the title's choices lead to; the title comes back after each but quit.
#include "game/app_class.h"

#include "foundation/ig_stream_mng.h"
#include "game/gallery_visit.h"
#include "game/pending_load.h"
#include "game/requests/quick_save_file.h"
#include "ui/screen_fade.h"
#include "runtime/frame_waits.h"
#include "scene/transitions/scene_fades.h"
#include "screens/config/run_config_screen.h"
#include "screens/save/avg_save_load_screen.h"
#include "screens/title/title_menu.h"

namespace {

constexpr int32_t kGameFadeMs = 1200;
constexpr int32_t kConfigurationFadeMs = 600;
constexpr int32_t kGalleryFadeMs = 700;
constexpr int32_t kOtherFadeMs = 700;
constexpr int32_t kAuthorModeFadeMs = 700;
// Codes that no title button gives: a configuration page over a backdrop, the title at
// once, and the player's requests switched off and on.
constexpr int32_t kVolumePage = 5;
constexpr int32_t kTextPage = 6;
constexpr int32_t kTitleAgain = 8;
constexpr int32_t kRequestsReset[] = {9, 10, 12};
// The scenario check and the sheet editor's link, each with its flag.
constexpr int32_t kCheckWithFiles = 14;
constexpr int32_t kCheckRowsOnly = 15;
constexpr int32_t kLinkNamesEmptied = 16;
constexpr int32_t kLinkNameAsked = 17;

}  // namespace

void AppClass::PlayPendingLoad() {
    if (const ref_ptr<IGStream> pending = TakePendingLoad(*player_)) (void)RunGameSession(pending.Get());  // best-effort
}

bool AppClass::DispatchTitleChoice(int32_t choice) {
    switch (choice) {
        case kTitleNewGame:
            CrossFadeScreen(kGameFadeMs);
            (void)RunGameSession(nullptr);  // best-effort
            return true;
        case kTitleLoad:
            CrossFadeScreen(kGameFadeMs);
            // A save chosen there is the player's pending load.
            AVGSaveLoadScreen(player_.Get()).Run(AVGSaveLoadScreen::kLoad);
            PlayPendingLoad();
            return true;
        case kTitleQuickLoad: {
            CrossFadeScreen(kGameFadeMs);
            // Without a quick save nothing is loaded: the title simply comes back.
            if (const ref_ptr<IGStream> quick = OpenStream(kQuickSavePath)) (void)player_->SetPendingLoad(quick.Get());  // infallible
            PlayPendingLoad();
            return true;
        }
        case kTitleConfiguration:
            CrossFadeScreen(kConfigurationFadeMs);
            RunConfigScreen("", false, player_.Get());
            return true;
        case kVolumePage:
        case kTextPage:
            CrossFadeScreen(kConfigurationFadeMs);
            RunConfigScreen(choice == kVolumePage ? "volume" : "text", true, player_.Get());
            return true;
        case kTitleAgain:
            return true;
        case kRequestsReset[0]:
        case kRequestsReset[1]:
        case kRequestsReset[2]:
            (void)player_->SetRequestsEnabled(false);  // infallible
            (void)player_->SetRequestsEnabled(true);  // infallible
            return true;
        case kTitleGallery:
            CrossFadeScreen(kGalleryFadeMs);
            VisitGallery(*player_);
            return true;
        case kTitleQuit:
            CrossFadeScreen(kGameFadeMs);
            TermPlayer();
            return false;
        case kCheckWithFiles:
        case kCheckRowsOnly:
            CrossFadeScreen(kAuthorModeFadeMs);
            RunBehaviorCheck(choice == kCheckWithFiles ? 0 : 1);
            return true;
        case kLinkNamesEmptied:
        case kLinkNameAsked:
            CrossFadeScreen(kAuthorModeFadeMs);
            // Only closing the program leaves the link; it returns when it cannot open.
            RunDebugLink(choice == kLinkNamesEmptied ? 0 : 1);
            return true;
        default:
            // A code this title never gives: the screen is faded and the title comes back.
            PumpFrame();
            PrepareFade();
            PumpFrame();
            CrossFadeScreen(kOtherFadeMs);
            return true;
    }
}
