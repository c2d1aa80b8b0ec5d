/*
 * Plays the opening sequence of maker logo, second logo, warning and closing picture on one sprite
 * under the root job, and returns when it is over. The stored start count decides the pace: on the
 * first start each voice line plays to its end and keys are ignored, while later starts hold each
 * logo for about a second and let a key cut the waits short. Waiting is done by pumping frames, so
 * the application keeps running meanwhile.
 */
#include "screens/title/opening_logos.h"

#include "foundation/class_guids.h"
#include "foundation/count_up.h"
#include "foundation/create_instance.h"
#include "foundation/time_counter.h"
#include "ui/screen_fade.h"
#include "platform/platform.h"
#include "runtime/frame_waits.h"
#include "runtime/glib_root_job.h"
#include "runtime/ig_input.h"
#include "runtime/sound/ig_music_mng.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/transitions/scene_fades.h"
#include "screens/title/title_pictures.h"
#include "screens/title/title_start_count.h"

namespace {

// Logo calls: two lines of each heroine, then two of the keeper.
constexpr const char* kLogoCalls[] = {
    "voice/01pim202_001.wav", "voice/01pim202_002.wav", "voice/02zar202_001.wav",
    "voice/02zar202_002.wav", "voice/55www202_001.wav", "voice/55www202_002.wav",
};
// An index into kLogoCalls. The entry after it is the same file as kSecondLogoCall, so a first
// start plays the two lines in order.
constexpr int32_t kFirstStartCall = 4;
constexpr char kSecondLogoCall[] = "voice/55www202_002.wav";
constexpr char kWarningCall[] = "voice/55www202_004.wav";
constexpr int32_t kLogoHoldMs = 1000;

// The clock serves as the random source. At tick 1003, a count of 5 gives 1003 & 3 = 3 and a count
// of 12 gives 1003 % 6 = 1.
int32_t LogoCall(int32_t count) {
    if (count == 0) return kFirstStartCall;
    const uint32_t tick = platform::GetPlatform().GetClock().NowMs();
    // From the tenth start on any line may come; before, only the heroines'.
    return count >= 10 ? int32_t(tick % 6) : int32_t(tick & 3);
}

bool KeyPressed(IGInput* input) { return input && input->AnyKeyPressed(); }

void Play(IGMusicMng* music, const char* voice) {
    if (music) (void)music->PlayFile(voice, 0, 0, 0, 0);  // best-effort
}

// Frames while the voice plays; a key ends it early when allowed.
void HoldWhilePlaying(IGMusicMng* music, IGInput* input, bool keyEnds) {
    // Without a music manager, or when the voice did not start, this returns at once and the
    // sequence goes on.
    while (music && music->IsPlaying()) {
        if (keyEnds && KeyPressed(input)) return;
        PumpFrame();
    }
}

void HoldForALogo(GLibTimeCounter& watch, IGInput* input) {
    // The caller must reset the watch first, as this measures from its last Set.
    while (watch.GetTime() <= kLogoHoldMs) {
        if (KeyPressed(input)) return;
        PumpFrame();
    }
}

// PrepareFade has to come before the image changes and CrossFadeScreen after it, so that the fade
// runs from the old picture to the new one. A musicFadeMs of 0 leaves the sound playing.
void ShowNext(GLibSpriteBg* sprite, const char* picture, IGMusicMng* music, int32_t musicFadeMs, int32_t fadeMs) {
    PrepareFade();
    if (sprite) (void)sprite->SetImage(title_pictures::Load(picture).Get());  // infallible
    if (music && musicFadeMs > 0) (void)music->Stop(musicFadeMs);  // best-effort
    CrossFadeScreen(fadeMs);
}

}  // namespace

void PlayOpeningLogos(IGScPlayer* player) {
    const int32_t count = ReadTitleStartCount(player);
    const bool firstStart = count == 0;
    const ref_ptr<IGMusicMng> music = FindInstance<IGMusicMng>(kInstanceMusicMng);
    const ref_ptr<IGInput> input = FindInstance<IGInput>(kInstanceInput);
    const ref_ptr<GLibRootJob> root = FindInstance<GLibRootJob>(kInstanceRootJob);
    const ref_ptr<GLibSpriteBg> sprite = NewSpriteBg();
    GLibTimeCounter watch;

    PrepareFade();
    if (sprite) {
        (void)sprite->SetImage(title_pictures::Load(title_pictures::kMakerLogo).Get());  // infallible
        if (root) (void)root->AddChild(sprite.Get(), 0);  // infallible
    }
    CrossFadeScreen(500);
    Play(music.Get(), kLogoCalls[LogoCall(count)]);
    // Reset after the fade call has returned, so the time spent in it does not shorten the hold.
    watch.Set(0, 0);
    if (firstStart)
        HoldWhilePlaying(music.Get(), input.Get(), false);
    else
        HoldForALogo(watch, input.Get());

    // No music is passed, so on later starts a logo call still playing carries on over the second
    // logo.
    ShowNext(sprite.Get(), title_pictures::kSecondLogo, nullptr, 0, 500);
    watch.Set(0, 0);
    if (firstStart) {
        Play(music.Get(), kSecondLogoCall);
        HoldWhilePlaying(music.Get(), input.Get(), false);
    } else {
        HoldForALogo(watch, input.Get());
    }

    // Fades out whatever still sounds before the warning's own voice is played.
    ShowNext(sprite.Get(), title_pictures::kWarning, music.Get(), 1000, 1000);
    Play(music.Get(), kWarningCall);
    HoldWhilePlaying(music.Get(), input.Get(), !firstStart);

    // Written only once the warning is done: a run that ends earlier leaves the count alone, and a
    // first start is then still a first start next time.
    WriteTitleStartCount(player, CountedUp(count));
    ShowNext(sprite.Get(), title_pictures::kClosing, music.Get(), 750, 750);
    // The next screen change starts from the closing picture.
    PrepareFade();
    // Takes the sprite off the root job, which outlives this function.
    if (sprite) (void)sprite->Detach();  // infallible
}
