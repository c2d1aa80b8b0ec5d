#pragma once
#include "foundation/ig_counter.h"

// The game's clock: it moves only when the frame step ticks it, by the system time passed
// since the previous tick, so timed waits and animations stand still between frame steps.
class GLibCounter : public GLibUnknown<IGCounter> {
public:
    [[nodiscard]] GResult Reset(uint32_t time) override;
    uint32_t GetTime() override { return time_; }
    uint32_t GetDelta() override { return delta_; }
    void SetPaused(bool paused) override { paused_ = paused; }
    bool IsPaused() override { return paused_; }
    // Reads the platform clock; the difference is taken in unsigned 32-bit arithmetic,
    // so the system counter's wrap is harmless.
    uint32_t Tick() override;

private:
    bool firstTick_ = true;
    uint32_t time_ = 0;
    uint32_t delta_ = 0;
    bool paused_ = false;
    uint32_t lastSystemTime_ = 0;
};
