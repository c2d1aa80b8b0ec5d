#pragma once
#include <cstdint>

#include "foundation/time_counter.h"
#include "runtime/glib_job.h"

// A per-frame job that ramps the background music's sub-volume linearly from one value
// to another, for volume changes of the running track between pages.
class GLibScMusicMng : public GLibJob {
public:
    void RampVolume(int32_t from, int32_t to, int32_t timeMs);
    // Ends a ramp at once: the sub-volume becomes the last target (0 before any ramp).
    void FinishRamp();
    bool IsRamping() const { return clock_.GetState() == kRamping; }

    void Process() override;

private:
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kRamping = 1;

    static void SetSubVolume(int32_t volume);

    GLibTimeCounter clock_;
    int32_t from_ = 0;
    int32_t to_ = 0;
    int32_t time_ = 0;
};
