/*
 * Sends the page's volume less the ducking to the music manager whenever either changes. A ramp
 * only moves the page's volume, so ducking can change during it without disturbing it.
 */
#include "director/sound/glib_sc_music_mng.h"

#include <algorithm>

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/easing.h"
#include "runtime/sound/ig_music_mng.h"

namespace {
constexpr int32_t kSilence = -10000;
}

void GLibScMusicMng::SetPageVolume(int32_t volume) {
    pageVolume_ = volume;
    Apply();
}

void GLibScMusicMng::SetDucking(int32_t attenuation) {
    if (attenuation == ducking_) return;
    ducking_ = attenuation;
    Apply();
}

void GLibScMusicMng::Apply() {
    const ref_ptr<IGMusicMng> music = FindInstance<IGMusicMng>(kInstanceMusicMng);
    // Held at the floor: a page volume of -2000 ducked by 9000 gives -10000, not -11000.
    if (music) (void)music->SetSubVolume(std::max(kSilence, pageVolume_ - ducking_));  // best-effort
}

void GLibScMusicMng::RampVolume(int32_t from, int32_t to, int32_t timeMs) {
    from_ = from;
    to_ = to;
    time_ = timeMs;
    clock_.Set(0, kRamping);
}

void GLibScMusicMng::FinishRamp() {
    clock_.Set(0, kIdle);
    SetPageVolume(to_);
}

void GLibScMusicMng::Process() {
    if (clock_.GetState() != kRamping) return;
    const int32_t t = clock_.GetTime();
    SetPageVolume(EaseInt(kEaseLinear, time_, t, from_, to_));
    if (t > time_) clock_.Set(0, kIdle);
}
