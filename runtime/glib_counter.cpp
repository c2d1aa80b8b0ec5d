/*
 * Moves the game time on by the milliseconds between two ticks; the first tick after Reset adds
 * nothing and just sets the starting point.
 */
#include "runtime/glib_counter.h"

#include "platform/platform.h"

GResult GLibCounter::Reset(uint32_t time) {
    time_ = time;
    delta_ = 0;
    paused_ = false;
    firstTick_ = true;
    return kGOk;
}

uint32_t GLibCounter::Tick() {
    const uint32_t now = platform::GetPlatform().GetClock().NowMs();
    if (firstTick_) {
        delta_ = 0;
        firstTick_ = false;
    } else {
        delta_ = now - lastSystemTime_;
    }
    // The system time below is noted even while paused, so a pause is not caught up afterwards.
    if (paused_) delta_ = 0;
    time_ += delta_;
    lastSystemTime_ = now;
    return now;
}
