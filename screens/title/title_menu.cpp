/*
 * Builds the title's sprites, plays its entrance, then pumps frames until a button is on and hands
 * back that button's code. The order matters: the old screen is captured before anything is
 * attached, the cross-fade runs from that capture, the white flash fades off the picture, and only
 * then are the buttons shown and armed. The start count in the global data picks the voice that
 * greets the player.
 */
#include "screens/title/title_menu.h"

#include <array>

#include "foundation/cdb_data.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/time_counter.h"
#include "screens/ending/ending_count.h"
#include "ui/screen_fade.h"
#include "platform/platform.h"
#include "runtime/frame_waits.h"
#include "runtime/glib_root_job.h"
#include "runtime/sound/ig_music_mng.h"
#include "runtime/sound/ig_se_mng.h"
#include "scenario/ig_sc_player.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/sprites/glib_sprite_box.h"
#include "scene/transitions/scene_fades.h"
#include "screens/title/avg_title_button.h"
#include "screens/title/title_pictures.h"
#include "screens/title/title_start_count.h"

namespace {

constexpr char kTitleMusic[] = "music/bgm_08.wav";
// Title calls: the first heroine, the second, the keeper.
constexpr const char* kTitleCalls[] = {"voice/01pim202_003.wav", "voice/02zar202_003.wav", "voice/55www202_003.wav"};
// A button's index here is also its entry in the picture's layers and its slot in the buttons
// array, so kGalleryButton must stay the index of kTitleGallery: index 4 gives code 7. No code may
// be 0, which the wait loop reads as no choice yet.
constexpr std::array kCodes{kTitleNewGame, kTitleLoad, kTitleQuickLoad, kTitleConfiguration, kTitleGallery, kTitleQuit};
constexpr size_t kGalleryButton = 4;

constexpr int32_t kFlashKey = 500;
constexpr int32_t kCursorKey = 209;
constexpr int32_t kButtonKey = 200;
constexpr int32_t kPictureKey = 110;
constexpr int32_t kFlashMs = 1200;
constexpr int32_t kButtonStaggerMs = 200;
constexpr int32_t kCursorDelayMs = 1400;

// Gives an index into kTitleCalls. A count of 0 or of 2 to 9 takes the lowest bit of the clock, so
// one of the first two voices comes; from 10 on the remainder by 3 lets in the third as well.
int32_t TitleCall(int32_t count) {
    // Right after the first opening ever it is always the keeper.
    if (count == 1) return 2;
    const uint32_t tick = platform::GetPlatform().GetClock().NowMs();
    return count >= 10 ? int32_t(tick % 3) : int32_t(tick & 1);
}

// Falls linearly from 255: at 300 ms it is 255 * 900 / 1200 = 191. The integer division reaches 0
// slightly early, at 1196 ms, and that 0 is what ends the flash loop.
uint8_t FlashAlpha(int32_t t) {
    if (t < 0) return 255;
    if (t >= kFlashMs) return 0;
    return uint8_t(255 * (kFlashMs - t) / kFlashMs);
}

}  // namespace

int32_t RunTitleMenu(IGScPlayer* player) {
    if (const ref_ptr<IGMusicMng> music = FindInstance<IGMusicMng>(kInstanceMusicMng))
        (void)music->PlayFile(kTitleMusic, 1, 0, 0, 0);  // best-effort
    PrepareFade();

    const ref_ptr<GLibRootJob> root = FindInstance<GLibRootJob>(kInstanceRootJob);
    const ref_ptr<IGBg> titlePicture = title_pictures::Load(title_pictures::kTitle);
    title_pictures::CheckButtonPlaces(titlePicture.Get(), int32_t(kCodes.size()));
    const ref_ptr<GLibSpriteBox> flash(new GLibSpriteBox);
    flash->SetSize(800, 600);
    (void)flash->SetColor(0xFFFFFFFFu);  // infallible
    const ref_ptr<GLibSpriteBg> picture = NewSpriteBg();
    if (picture) {
        (void)picture->SetImage(titlePicture.Get());  // infallible
        picture->SetVisible(false);
    }
    const ref_ptr<AvgTitleButtonSelect> cursor(new AvgTitleButtonSelect);
    cursor->SetVisible(false);
    std::array<ref_ptr<AvgTitleButton>, kCodes.size()> buttons;
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i] = ref_ptr<AvgTitleButton>(new AvgTitleButton(int32_t(i), cursor.Get(), title_pictures::kButtons));
        buttons[i]->SetVisible(false);
        const GRect home = title_pictures::LayerRect(titlePicture.Get(), "%btn", int32_t(i));
        buttons[i]->SetHome(home.left, home.top);
    }
    if (root) {
        (void)root->AddChild(flash.Get(), kFlashKey);  // infallible
        if (picture) (void)root->AddChild(picture.Get(), kPictureKey);  // infallible
        (void)root->AddChild(cursor.Get(), kCursorKey);  // infallible
        for (const ref_ptr<AvgTitleButton>& button : buttons) (void)root->AddChild(button.Get(), kButtonKey);  // infallible
    }
    // The gallery opens with the first ending.
    if (EndingsReached(player) == 0) (void)buttons[kGalleryButton]->Enable(false);  // infallible

    CrossFadeScreen(600);
    PumpFrame();
    if (picture) picture->SetVisible(true);
    cursor->SetVisible(true);
    GLibTimeCounter watch;
    do {
        PumpFrame();
        flash->SetAlpha(FlashAlpha(watch.GetTime()));
    } while (flash->GetAlpha() != 0);

    const FocusLinks searchEachWay;
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->SetVisible(true);
        (void)buttons[i]->SetFocusLinks(&searchEachWay);  // infallible
        // The delays run from 0 ms for the first button to 1000 ms for the sixth, so the cursor's
        // 1400 ms leaves 400 ms after the last one.
        buttons[i]->Arm(kButtonStaggerMs * int32_t(i));
    }
    if (const ref_ptr<IGSeMng> se = FindInstance<IGSeMng>(kInstanceSeMng))
        (void)se->PlayFile(kTitleCalls[TitleCall(ReadTitleStartCount(player))], 0, nullptr);  // best-effort
    cursor->Start(kCursorDelayMs);

    int32_t code = 0;
    // The buttons are read before the frame is pumped, so one more frame runs after the choice and
    // before the screen is captured.
    do {
        code = 0;
        // A later button wins a tie within one frame.
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->IsOn()) code = kCodes[i];
        PumpFrame();
    } while (code == 0);

    // Must come before the sprites are detached, or the next screen change would start from a
    // screen without the menu.
    PrepareFade();
    for (const ref_ptr<AvgTitleButton>& button : buttons) (void)button->Detach();  // infallible
    (void)cursor->Detach();  // infallible
    if (picture) (void)picture->Detach();  // infallible
    (void)flash->Detach();  // infallible
    return code;
}
