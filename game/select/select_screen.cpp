/*
 * Runs the select screen from fade-in to fade-out and leaves the picked panel's number in the
 * player's "%jump%" flag. The background is faded in first, then the drum sweeps in, and only then
 * do the arrows appear. The frame loops wait on the drum's phase or its pick, while the drum
 * animates itself as a child of the root job. Player requests are off for the whole time, so any
 * new way out after that point must switch them on again.
 */
#include "game/select/select_screen.h"

#include "foundation/class_guids.h"
#include "foundation/glib_if_singleton.h"
#include "ui/parts/interface_picture.h"
#include "ui/screen_fade.h"
#include "game/select/select_button.h"
#include "game/select/select_drum.h"
#include "runtime/frame_waits.h"
#include "runtime/glib_input.h"
#include "runtime/glib_root_job.h"
#include "scenario/player_keys.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/transitions/scene_fades.h"
#include "scene/widgets/glib_basic_button.h"

namespace {

constexpr int32_t kFadeMs = 1000;
constexpr uint8_t kBackgroundAlpha = 128;
constexpr int32_t kBackgroundKey = 0;
constexpr int32_t kDrumKey = 100;
constexpr int32_t kArrowKey = 200;

// An arrow button at the top-left corner of its layer in the layout.
ref_ptr<GLibBasicButton> MakeArrow(const char* picturePath, IGBg* layout, const char* layer) {
    // The arrows pass true for the release trigger, where the drum's pick frame passes false.
    ref_ptr<GLibBasicButton> arrow = MakeSelectButton(LoadInterfacePicture(picturePath).Get(), true);
    const GRect place = RequiredLayerRect(layout, layer);
    arrow->SetPos(float(place.left), float(place.top), 0.0f);
    return arrow;
}

// True, and the button switched off again, when it was chosen or the wheel turned its way.
bool TakeTurn(GLibBasicButton& arrow, IGInput* input, uint32_t wheel) {
    // Without an input object the wheel is ignored and the button still works.
    const bool wheeled = input && (input->GetState(wheel) & kInputTrigger);
    if (!arrow.IsOn() && !wheeled) return false;
    arrow.SetOn(false);
    return true;
}

}  // namespace

bool RunSelectScreen(IGScPlayer& player) {
    GLibRootJob* root = GLibIfSingleton<GLibRootJob>::GetInstance(kInstanceRootJob);
    IGInput* input = GLibIfSingleton<IGInput>::GetInstance(kInstanceInput);
    // Without a root job there is nothing to show the screen on; this leaves before requests are
    // disabled and sets no flag.
    if (!root) return true;
    (void)player.SetRequestsEnabled(false);  // infallible
    ref_ptr<IGBg> layout = LoadInterfacePicture("pic/parts/select/layout.pgx");
    PrepareFade();

    ref_ptr<GLibSpriteBg> background = NewSpriteBg();
    if (background) {
        (void)background->SetImage(LoadInterfacePicture("pic/bg/bg029a.pgx").Get());  // infallible
        background->SetAlpha(kBackgroundAlpha);
        (void)root->AddChild(background.Get(), kBackgroundKey);  // infallible
    }
    CrossFadeScreen(kFadeMs);

    ref_ptr<SelectDrum> drum(new SelectDrum);
    (void)root->AddChild(drum.Get(), kDrumKey);  // infallible
    drum->Build();
    // Build has already started the sweep in, so resting here means that it has finished.
    PumpFramesUntil([&] { return drum->GetPhase() == SelectDrum::kResting; });

    ref_ptr<GLibBasicButton> left = MakeArrow("pic/parts/select/left.pgx", layout.Get(), "%left");
    ref_ptr<GLibBasicButton> right = MakeArrow("pic/parts/select/right.pgx", layout.Get(), "%right");
    (void)root->AddChild(left.Get(), kArrowKey);  // infallible
    (void)root->AddChild(right.Get(), kArrowKey);  // infallible

    // -1 means nothing picked yet, as in GetPicked; panel 0 is a valid choice.
    int32_t picked = -1;
    PumpFramesUntil([&] {
        // The director reads no keys while the drum waits, so P stops auto-play here.
        if (input && (input->GetState(kPlayerAutoPlay) & kInputFirst))
            (void)player.GetSystemCDB()->GetLongData("avg/auto_play/state")->SetValue(0);  // infallible
        // The left arrow and the wheel turned down bring the next panel forward, the right arrow
        // and the wheel turned up the previous one.
        if (TakeTurn(*left, input, GLibInput::kWheelDown)) drum->Turn(+1);
        if (TakeTurn(*right, input, GLibInput::kWheelUp)) drum->Turn(-1);
        // A turn begun just above does not change the number, because the front panel changes only
        // when a turn ends.
        picked = drum->GetPicked();
        return picked != -1;
    });

    // Must come before the wait below: a drum still at rest would end that wait at once.
    drum->Leave();
    (void)player.SetFlag("%jump%", picked);  // infallible
    (void)left->Detach();  // infallible
    (void)right->Detach();  // infallible
    PumpFramesUntil([&] { return drum->GetPhase() == SelectDrum::kResting; });

    // Same order as on entry: prepare the fade, change the root's children, then cross-fade to the
    // result.
    PrepareFade();
    if (background) (void)background->Detach();  // infallible
    (void)drum->Detach();  // infallible
    CrossFadeScreen(kFadeMs);
    (void)player.SetRequestsEnabled(true);  // infallible
    return true;
}
