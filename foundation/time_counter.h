#pragma once
#include <cstdint>

#include "foundation/glib_object.h"
#include "foundation/ig_counter.h"

// A millisecond stopwatch on the game's clock, embedded by value in whatever it times.
// Counting is lazy: GetTime adds the clock's progress since the previous look. Besides
// its time it keeps a state word, in which owners note the phase of what they time.
class GLibTimeCounter : public GLibObject {
public:
    // Finds the counter service; without one it reports the missing base once and its
    // time never advances.
    GLibTimeCounter();

    // Sets time and state and restarts from the clock's present reading (returned).
    uint32_t Set(int32_t time, int32_t state);
    int32_t GetTime();
    int32_t GetState() const { return state_; }
    void SetState(int32_t state) { state_ = state; }
    // While paused, the clock's progress is taken without being counted.
    void SetPaused(bool paused) { paused_ = paused; }
    bool IsPaused() const { return paused_; }

private:
    uint32_t ReadBase() const;

    int32_t state_ = 0;
    int32_t time_ = 0;
    uint32_t lastReading_ = 0;
    bool paused_ = false;
    // Not counted: the interface manager holds the service for the whole run.
    IGCounter* base_ = nullptr;
};
