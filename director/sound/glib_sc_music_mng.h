#pragma once
#include <cstdint>

#include "foundation/time_counter.h"
#include "runtime/glib_job.h"

// A per-frame job that ramps the background music's sub-volume linearly from one value
// to another, for volume changes of the running track between pages. The sub-volume it
// sets is the page's volume lowered by the ducking under voices: a stage of its own, so
// neither the user's music volume nor the page's ramp is ever overwritten by it.
class GLibScMusicMng : public GLibJob {
public:
    void RampVolume(int32_t from, int32_t to, int32_t timeMs);
    // Ends a ramp at once: the sub-volume becomes the last target (0 before any ramp).
    void FinishRamp();
    bool IsRamping() const { return clock_.GetState() == kRamping; }
    // Lowers the music by this many volume units (0: not at all) on top of the page's volume.
    void SetDucking(int32_t attenuation);
    int32_t GetDucking() const { return ducking_; }

    void Process() override;

private:
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kRamping = 1;

    void SetPageVolume(int32_t volume);
    void Apply();

    GLibTimeCounter clock_;
    int32_t from_ = 0;
    int32_t to_ = 0;
    int32_t time_ = 0;
    int32_t pageVolume_ = 0;
    int32_t ducking_ = 0;
};
