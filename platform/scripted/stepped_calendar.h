#pragma once
#include <cstdint>

#include "platform/calendar.h"
#include "platform/clock.h"

namespace platform {

// A calendar that starts at a fixed moment and moves with a clock, by whole seconds of
// it, so that a scripted run sees the same dates every time.
class SteppedCalendar final : public Calendar {
public:
    SteppedCalendar(Clock& clock, std::time_t start) : clock_(clock), start_(start), startMs_(clock.NowMs()) {}

    std::time_t Now() override { return start_ + std::time_t((clock_.NowMs() - startMs_) / 1000); }

private:
    Clock& clock_;
    std::time_t start_;
    uint32_t startMs_;
};

}  // namespace platform
