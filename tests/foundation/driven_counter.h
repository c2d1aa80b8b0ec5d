#pragma once
#include <cstdint>

#include "foundation/ig_counter.h"
#include "foundation/iunknown.h"

// A millisecond counter the test drives: its time is whatever the test sets or advances.
class DrivenCounter : public GLibUnknown<IGCounter> {
public:
    explicit DrivenCounter(uint32_t start = 0) : time_(start) {}

    [[nodiscard]] GResult Reset(uint32_t time) override {
        time_ = time;
        return kGOk;
    }
    uint32_t GetTime() override { return time_; }
    uint32_t GetDelta() override { return 0; }
    void SetPaused(bool) override {}
    bool IsPaused() override { return false; }
    uint32_t Tick() override { return time_; }

    void Advance(uint32_t ms) { time_ += ms; }

private:
    uint32_t time_;
};
