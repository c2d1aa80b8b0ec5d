#include "game/app_class.h"

#include "game/display_screen_image.h"
#include "game/scenario_player_start.h"
#include "game/text_sprite_notice.h"
#include "scenario/save_thumbnail.h"

namespace {
constexpr char kSettingsFile[] = "config.cfg";
}  // namespace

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
    // While the window is up, the player's observer job keeps the sound volumes, and its
    // configuration the frame pacing, as the player last chose them.
    const ref_ptr<IGScPlayer> player = StartScenarioPlayer(kSettingsFile);
    // Ends by the quit exception once the window is closed.
    for (;;) Step();
}
