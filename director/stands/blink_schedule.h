#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// One step of a stand's blink cycle: the face frame shown and for how long.
struct BlinkStep {
    int32_t frame;
    int32_t durationMs;
};

// Pseudo-random non-negative numbers for the blink cycle; tests give a fixed sequence.
using BlinkRandom = std::function<uint32_t()>;

// A random source seeded with the value: the same seed gives the same cycles.
BlinkRandom SeededBlinkRandom(uint32_t seed);

// A blink cycle of four open-eyed pauses (drawn from random) with the closing and opening
// frames between them, ended by a step of duration 0.
std::vector<BlinkStep> MakeBlinkSchedule(const BlinkRandom& random);

// The sum of the durations (13800 to 22796 ms for a made cycle).
int32_t BlinkCycleLength(const std::vector<BlinkStep>& schedule);

// The frame shown at time ms into the repeating cycle; 0 without a cycle.
int32_t BlinkFrameAt(const std::vector<BlinkStep>& schedule, int32_t ms);
