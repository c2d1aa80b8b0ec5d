#pragma once
#include <cstdint>

#include "foundation/iunknown.h"

// The game's millisecond clock: it advances only when the frame step ticks it, by the
// real time since the previous tick, so everything timed on it stands still between
// frame steps. Registered as a service under kInstanceCounter.
class IGCounter : public IUnknown {
public:
    // Sets the time, clears the delta and the paused flag; the next tick counts nothing.
    [[nodiscard]] virtual GResult Reset(uint32_t time) = 0;
    virtual uint32_t GetTime() = 0;
    // The milliseconds added by the last tick.
    virtual uint32_t GetDelta() = 0;
    // While set, the next tick adds nothing.
    virtual void SetPaused(bool paused) = 0;
    virtual bool IsPaused() = 0;
    // Advances by the system time since the previous tick; returns the system time read.
    virtual uint32_t Tick() = 0;
};
