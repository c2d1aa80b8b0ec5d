/*
 * Builds a blink cycle as a list of timed face frames and looks up the frame for a given time. The
 * lookup keeps no state of its own, so the caller supplies the running time and the schedule.
 */
#include "director/stands/blink_schedule.h"

#include <random>

namespace {

constexpr int32_t kClosing = 50;   // frame 1: eyes half shut
constexpr int32_t kClosed = 120;   // frame 2: eyes shut

}  // namespace

BlinkRandom SeededBlinkRandom(uint32_t seed) {
    // The engine lives inside the returned function, so each call moves the sequence on.
    return [engine = std::mt19937(seed)]() mutable { return uint32_t(engine()); };
}

std::vector<BlinkStep> MakeBlinkSchedule(const BlinkRandom& random) {
    // A draw of 3500 with spread 3000 and least 2000 gives a pause of 2500 ms; the spread itself
    // is never reached.
    auto pause = [&](uint32_t spread, int32_t least) { return BlinkStep{0, int32_t(random() % spread) + least}; };
    std::vector<BlinkStep> schedule;
    schedule.push_back(pause(3000, 2000));
    schedule.insert(schedule.end(), {{1, kClosing}, {2, kClosed}});
    schedule.push_back(pause(2000, 5000));
    // A double blink: the eyes reopen only halfway between the two.
    schedule.insert(schedule.end(), {{2, kClosed}, {1, kClosing}, {2, kClosed}});
    schedule.push_back(pause(2000, 2000));
    schedule.insert(schedule.end(), {{1, kClosing}, {2, kClosed}});
    schedule.push_back(pause(2000, 4000));
    schedule.insert(schedule.end(), {{1, kClosing}, {2, kClosed}, {0, 0}});
    return schedule;
}

int32_t BlinkCycleLength(const std::vector<BlinkStep>& schedule) {
    int32_t total = 0;
    for (const BlinkStep& step : schedule) total += step.durationMs;
    return total;
}

int32_t BlinkFrameAt(const std::vector<BlinkStep>& schedule, int32_t ms) {
    const int32_t length = BlinkCycleLength(schedule);
    if (schedule.empty() || length <= 0) return 0;
    int32_t t = ms % length;
    // The remainder of a negative time is negative: -100 in a cycle of 15000 becomes 14900.
    if (t < 0) t += length;
    for (const BlinkStep& step : schedule) {
        if (t < step.durationMs || step.durationMs == 0) return step.frame;
        // What is left is the time into the next step: 2530 after a first pause of 2500 leaves 30,
        // which falls in the 50 ms of frame 1.
        t -= step.durationMs;
    }
    return schedule.back().frame;
}
