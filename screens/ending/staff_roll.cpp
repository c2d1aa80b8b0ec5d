#include "screens/ending/staff_roll.h"

#include <algorithm>
#include <string>

#include "foundation/class_guids.h"
#include "foundation/glib_if_singleton.h"
#include "foundation/time_counter.h"
#include "ui/parts/interface_picture.h"
#include "ui/screen_fade.h"
#include "runtime/frame_waits.h"
#include "runtime/glib_root_job.h"
#include "runtime/ig_input.h"
#include "runtime/sound/ig_music_mng.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/transitions/scene_fades.h"
#include "scene/transitions/sf_shading_off_fade.h"

namespace {

constexpr char kCurtainPicture[] = "pic/bg/w.pgx";
constexpr char kClosingPicture[] = "pic/parts/staffroll/fin.pgx";
constexpr char kMusic[] = "music/bgm_01.wav";
constexpr int32_t kCredits = 10;
// The credit picture that holds one cell per ending.
constexpr int32_t kEndingCredit = 9;
constexpr int32_t kStageKey = 10;
constexpr int32_t kCurtainKey = 20;
constexpr int32_t kCurtainInMs = 3000;
constexpr int32_t kFadeMs = 1000;
constexpr int32_t kHoldMs = 9000;

ref_ptr<GLibSpriteBg> PictureSprite(GLibRootJob& root, const char* path, int32_t key) {
    ref_ptr<GLibSpriteBg> sprite = NewSpriteBg();
    if (!sprite) return sprite;
    (void)sprite->SetImage(LoadInterfacePicture(path).Get());  // infallible
    (void)root.AddChild(sprite.Get(), key);  // infallible
    return sprite;
}

bool AnyKeyPressed(IGInput* input) { return input && input->AnyKeyPressed(); }

// Holds a credit picture on screen; false when a key asked to skip the rest.
bool HoldCredit(bool skippable, IGInput* input) {
    GLibTimeCounter stopwatch;
    stopwatch.Set(0, 0);
    bool skipped = false;
    PumpFramesUntil([&] {
        skipped = skippable && AnyKeyPressed(input);
        return skipped || stopwatch.GetTime() > kHoldMs;
    });
    return !skipped;
}

}  // namespace

void RunStaffRoll(bool skippable, int32_t ending) {
    GLibRootJob* root = GLibIfSingleton<GLibRootJob>::GetInstance(kInstanceRootJob);
    IGInput* input = GLibIfSingleton<IGInput>::GetInstance(kInstanceInput);
    IGMusicMng* music = GLibIfSingleton<IGMusicMng>::GetInstance(kInstanceMusicMng);
    if (!root) return;

    PrepareFade();
    ref_ptr<GLibSpriteBg> stage = PictureSprite(*root, kCurtainPicture, kStageKey);
    ref_ptr<GLibSpriteBg> curtain = PictureSprite(*root, kCurtainPicture, kCurtainKey);
    if (music) (void)music->Stop(kCurtainInMs);  // best-effort
    RunFader(new SfShadingOffFade(0, false), kCurtainInMs);
    if (music) (void)music->PlayFile(kMusic, 0, 0, 0, 0);  // best-effort

    // The stage shows the same plain picture, so the curtain goes unseen.
    PrepareFade();
    if (curtain) curtain->SetVisible(false);
    for (int32_t i = 1; i <= kCredits; ++i) {
        if (i > 1) PrepareFade();
        if (stage) {
            const std::string path = "pic/parts/staffroll/" + std::to_string(i) + ".pgx";
            (void)stage->SetImage(LoadInterfacePicture(path.c_str()).Get());  // infallible
            // Below 0 there is no ending's cell; the first stands in.
            if (i == kEndingCredit) (void)stage->SetPattern(std::max(ending, 0));  // best-effort
        }
        CrossFadeScreen(kFadeMs);
        if (!HoldCredit(skippable, input)) break;
    }

    PrepareFade();
    if (curtain) curtain->SetVisible(true);
    RunFader(new SfShadingOffFade(0, false), kFadeMs);
    PrepareFade();
    if (stage) (void)stage->SetImage(LoadInterfacePicture(kClosingPicture).Get());  // infallible
    if (curtain) curtain->SetVisible(false);
    CrossFadeScreen(kFadeMs);

    // A frame first, so that a key that skipped the credits does not also close this.
    PumpFrame();
    PumpFramesUntil([&] { return AnyKeyPressed(input); });

    PrepareFade();
    if (stage) (void)stage->Detach();  // infallible
    if (curtain) (void)curtain->Detach();  // infallible
    if (music) (void)music->Stop(kFadeMs);  // best-effort
    CrossFadeScreen(kFadeMs);
}
