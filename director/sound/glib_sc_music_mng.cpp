#include "director/sound/glib_sc_music_mng.h"

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/easing.h"
#include "runtime/sound/ig_music_mng.h"

void GLibScMusicMng::SetSubVolume(int32_t volume) {
    if (const ref_ptr<IGMusicMng> music = FindInstance<IGMusicMng>(kInstanceMusicMng)) music->SetSubVolume(volume);
}

void GLibScMusicMng::RampVolume(int32_t from, int32_t to, int32_t timeMs) {
    from_ = from;
    to_ = to;
    time_ = timeMs;
    clock_.Set(0, kRamping);
}

void GLibScMusicMng::FinishRamp() {
    clock_.Set(0, kIdle);
    SetSubVolume(to_);
}

void GLibScMusicMng::Process() {
    if (clock_.GetState() != kRamping) return;
    const int32_t t = clock_.GetTime();
    SetSubVolume(EaseInt(kEaseLinear, time_, t, from_, to_));
    if (t > time_) clock_.Set(0, kIdle);
}
