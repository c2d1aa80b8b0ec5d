#pragma once
#include "platform/clock.h"

namespace platform {

// A clock that moves only when told: Sleep advances it, Yield is counted.
class SteppedClock final : public Clock {
public:
    explicit SteppedClock(uint32_t start = 0) : now_(start) {}

    uint32_t NowMs() override { return now_; }
    void Sleep(uint32_t ms) override {
        now_ += ms;
        ++sleeps_;
    }
    void Yield() override { ++yields_; }

    void Set(uint32_t ms) { now_ = ms; }
    void Advance(uint32_t ms) { now_ += ms; }
    int GetSleepCount() const { return sleeps_; }
    int GetYieldCount() const { return yields_; }

private:
    uint32_t now_;
    int sleeps_ = 0;
    int yields_ = 0;
};

}  // namespace platform
