/*
 * Keeps the player in step with keys and settings each time Process runs. It first works out the
 * skip level and the auto play and skip-to-menu states in the system data, then applies the
 * volumes, cursor movement and auto-hide from the global data. The order matters in the first
 * half, because SkipLevel may clear the skip-to-menu state that Process tests afterwards. Without
 * a player nothing happens, and without global data only the first half runs.
 */
#include "scenario/glib_scenario_observe_job.h"

#include "foundation/cdb_data.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "runtime/glib_app_manager.h"
#include "runtime/glib_root_job.h"
#include "runtime/glib_sprite_base.h"
#include "runtime/ig_display.h"
#include "runtime/ig_scene_fader.h"
#include "runtime/sound/ig_music_mng.h"
#include "runtime/sound/ig_pcm_device.h"
#include "runtime/sound/ig_se_mng.h"
#include "scenario/cdb_read.h"
#include "scenario/config_settings.h"
#include "scenario/player_keys.h"

namespace {

constexpr int32_t kSilent = -10000;

// Where the cursor goes for a sprite: the middle of where it is drawn.
GPoint CentreOf(GLibSpriteBase& sprite) {
    // A plain sprite uses its placed rectangle: left 10 and width 5 give x 12, by integer
    // division. A transformed one uses the average of its four corners, which still gives the
    // middle when it is rotated.
    const GLibDrawState& world = *sprite.GetWorld();
    if (!world.transformed) {
        const GRect placed = world.PlacedRect();
        return {placed.left + placed.Width() / 2, placed.top + placed.Height() / 2};
    }
    float x = 0, y = 0;
    for (const GPointF& corner : world.corners) {
        x += corner.x;
        y += corner.y;
    }
    return {TruncateCoordinate(x / 4), TruncateCoordinate(y / 4)};
}

}  // namespace

void GLibScenario::ObserveJob::Process() {
    if (!player_) return;
    auto* root = dynamic_cast<GLibRootJob*>(GetRoot());
    if (IGCDBNode* system = player_->GetSystemCDB()) {
        // A running request turns off both automatic modes and any skipping, whatever the keys
        // say.
        if (player_->IsRequestRunning()) {
            (void)system->GetLongData("avg/auto_play/state")->SetValue(0);  // infallible
            (void)system->GetLongData("avg/skip_to_menu/state")->SetValue(0);  // infallible
            player_->skipLevel_ = 0;
        } else {
            player_->skipLevel_ = SkipLevel(root, system);
        }
        // Tested after SkipLevel, so a key that has just cancelled skip-to-menu does not also stop
        // auto play.
        if (system->GetLongData("avg/auto_play/enable")->GetValue() == 0 ||
            system->GetLongData("avg/skip_to_menu/state")->GetValue() == 1)
            (void)system->GetLongData("avg/auto_play/state")->SetValue(0);  // infallible
    }
    IGCDBNode* global = player_->GetGlobalCDB();
    if (!global) return;
    ApplyVolumes(global);
    MoveCursorToFocus(root, global);
    ApplyAutoHide(global);
}

int32_t GLibScenario::ObserveJob::SkipLevel(GLibRootJob* root, IGCDBNode* system) {
    int32_t level = 0;
    // The keys belong to an interface sprite while it holds the focus.
    const ref_ptr<IGInput> input = FindInstance<IGInput>(kInstanceInput);
    if (input && root && !root->GetFocus()) {
        if ((input->GetState(kPlayerAdvance) & kInputFirst) || (input->GetState(kPlayerScrollForward) & kInputFirst))
            level = 1;
        // The tests run from weakest to strongest, so holding both skip keys gives 3.
        if (input->GetState(kPlayerSkip) & kInputHeld) level = 2;
        if (input->GetState(kPlayerMessageSkip) & kInputHeld) level = 3;
    }
    // A pending request forces level 3 even while a sprite holds the focus or no key is down.
    if (player_->GetPendingRequest()) level = 3;

    IGCDBDataLong* skipToMenu = system->GetLongData("avg/skip_to_menu/state");
    // A level above 0 cancels skip-to-menu, so 5 is returned only when nothing else asked for
    // skipping.
    if (level > 0) (void)skipToMenu->SetValue(0);  // infallible
    if (system->GetLongData("avg/skip_to_menu/enable")->GetValue() == 0) (void)skipToMenu->SetValue(0);  // infallible
    else if (skipToMenu->GetValue() != 0) level = 5;
    return level;
}

void GLibScenario::ObserveJob::ApplyVolumes(IGCDBNode* global) {
    // The managers and the device ignore a value they have already.
    if (const ref_ptr<IGPcmDevice> device = FindInstance<IGPcmDevice>(kInstancePcmDevice)) {
        // Mute replaces the master level only; the music and effect volumes below are still set
        // from their own levels.
        const bool muted = FindCDBLong(global, "/config/volume/mute") != 0;
        (void)device->SetGlobalVolume(muted ? kSilent : VolumeOfLevel(FindCDBLong(global, "/config/volume/master")));  // best-effort
    }
    if (const ref_ptr<IGMusicMng> music = FindInstance<IGMusicMng>(kInstanceMusicMng))
        (void)music->SetVolume(VolumeOfLevel(FindCDBLong(global, "/config/volume/bgm")));  // best-effort
    if (const ref_ptr<IGSeMng> effects = FindInstance<IGSeMng>(kInstanceSeMng))
        (void)effects->SetVolume(VolumeOfLevel(FindCDBLong(global, "/config/volume/se")));  // best-effort
}

void GLibScenario::ObserveJob::MoveCursorToFocus(GLibRootJob* root, IGCDBNode* global) {
    GLibJob* focus = root ? root->GetFocus() : nullptr;
    const bool changed = focus && focus != previousFocus_;
    // Stored before the tests below, so a focus change that comes during a fade or while the
    // setting is off is used up and does not move the cursor later. Losing the focus stores null,
    // so the same sprite counts as new when it regains it.
    previousFocus_ = focus;
    if (!changed || FindCDBString(global, "/config/screen/mouse_move") != "enable") return;

    const ref_ptr<IGDisplay> display = FindInstance<IGDisplay>(kInstanceDisplay);
    IGSceneFader* fader = display ? display->GetSceneFader() : nullptr;
    IGApp* app = GetCurrentApp();
    if ((fader && fader->IsRunning()) || !app || !app->IsActive()) return;
    auto* sprite = dynamic_cast<GLibSpriteBase*>(focus);
    if (!sprite || !sprite->GetFocusLinks()) return;
    const ref_ptr<IGMouse> mouse = FindInstance<IGMouse>(kInstanceMouse);
    if (!mouse) return;
    const GPoint centre = CentreOf(*sprite);
    mouse->ResetAutoHide();
    (void)mouse->SetPos(centre.x, centre.y, true);  // best-effort
}
