/*
 * Tests the blink cycle, a list of frames with durations that starts from random pauses and then
 * repeats. A random source with fixed answers makes the schedule predictable, so its steps, its
 * total length and the frame at a given time can be checked exactly. Seeded sources are then
 * compared with each other.
 */
#include "director/stands/blink_schedule.h"

#include <gtest/gtest.h>

namespace {

BlinkRandom Always(uint32_t value) {
    return [value] { return value; };
}

TEST(BlinkScheduleTest, PausesComeFromTheRandomSourceAndTheCycleEndsWithAZeroStep) {
    const std::vector<BlinkStep> least = MakeBlinkSchedule(Always(0));
    const int32_t frames[] = {0, 1, 2, 0, 2, 1, 2, 0, 1, 2, 0, 1, 2, 0};
    // The random source gives 0, so the four pauses have their least lengths: 2000, 5000, 2000 and
    // 4000. With the blinks between them they add up to 13800.
    const int32_t durations[] = {2000, 50, 120, 5000, 120, 50, 120, 2000, 50, 120, 4000, 50, 120, 0};
    ASSERT_EQ(least.size(), 14u);
    for (size_t i = 0; i < least.size(); ++i) {
        EXPECT_EQ(least[i].frame, frames[i]) << i;
        EXPECT_EQ(least[i].durationMs, durations[i]) << i;
    }
    EXPECT_EQ(BlinkCycleLength(least), 13800);
    // 2999 mod 3000 and 5999 mod 2000 are the largest pauses.
    const uint32_t sequence[] = {2999, 5999, 5999, 5999};
    size_t next = 0;
    // The extra time is 2999 for the first pause and 1999 for each of the other three, 8996 in
    // all, and 13800 + 8996 = 22796.
    EXPECT_EQ(BlinkCycleLength(MakeBlinkSchedule([&] { return sequence[next++]; })), 22796);
    // Exactly one draw is made per pause.
    EXPECT_EQ(next, 4u);
}

TEST(BlinkScheduleTest, TheFrameFollowsTheCycleAndRepeats) {
    const std::vector<BlinkStep> schedule = MakeBlinkSchedule(Always(0));
    const struct {
        int32_t ms;
        int32_t frame;
    } cases[] = {{0, 0}, {1999, 0}, {2000, 1}, {2049, 1}, {2050, 2}, {2169, 2}, {2170, 0},
                 {7170, 2}, {7290, 1}, {13799, 2}, {13800, 0}, {13800 + 2000, 1}, {-1, 2}};
    for (const auto& c : cases) EXPECT_EQ(BlinkFrameAt(schedule, c.ms), c.frame) << c.ms;
    // An empty schedule gives frame 0.
    EXPECT_EQ(BlinkFrameAt({}, 2000), 0);
}

TEST(BlinkScheduleTest, TheSameSeedGivesTheSameCycles) {
    BlinkRandom a = SeededBlinkRandom(7), b = SeededBlinkRandom(7);
    // Later rounds continue the two sequences, so they must stay in step beyond the first cycle.
    for (int round = 0; round < 3; ++round) {
        const std::vector<BlinkStep> first = MakeBlinkSchedule(a), second = MakeBlinkSchedule(b);
        EXPECT_EQ(BlinkCycleLength(first), BlinkCycleLength(second));
        EXPECT_GE(BlinkCycleLength(first), 13800);
        EXPECT_LE(BlinkCycleLength(first), 22796);
    }
}

}  // namespace
