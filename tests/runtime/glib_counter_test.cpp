/*
 * Checks the counter that turns the platform's clock into game time: a tick adds what has passed
 * since the tick before, except when it is the first, is paused or follows a reset. The clock
 * moves only by hand, so the expected numbers are exact.
 */
#include "runtime/glib_counter.h"

#include <gtest/gtest.h>

#include "foundation/ref_ptr.h"
#include "platform/testing/test_platform.h"

namespace {

class CounterTest : public ::testing::Test {
protected:
    // Starts at 5000 and not at 0, so that a first tick counting from zero would show.
    platform::TestPlatform platform{5000};
    ref_ptr<GLibCounter> counter{new GLibCounter};
};

TEST_F(CounterTest, TheFirstTickCountsNothingAndLaterTicksTheTimePassed) {
    EXPECT_EQ(counter->Tick(), 5000u);
    EXPECT_EQ(counter->GetTime(), 0u);
    EXPECT_EQ(counter->GetDelta(), 0u);
    platform.clock.Advance(16);
    counter->Tick();
    EXPECT_EQ(counter->GetTime(), 16u);
    EXPECT_EQ(counter->GetDelta(), 16u);
    // Between ticks the time stands still.
    platform.clock.Advance(100);
    EXPECT_EQ(counter->GetTime(), 16u);
}

TEST_F(CounterTest, APausedTickAddsNothingHoweverLongTheGap) {
    counter->Tick();
    counter->SetPaused(true);
    EXPECT_TRUE(counter->IsPaused());
    platform.clock.Advance(60000);
    counter->Tick();
    EXPECT_EQ(counter->GetTime(), 0u);
    EXPECT_EQ(counter->GetDelta(), 0u);
    counter->SetPaused(false);
    // The paused tick still moved the starting point: only these 10 ms count, not the 60000 before
    // them.
    platform.clock.Advance(10);
    counter->Tick();
    EXPECT_EQ(counter->GetTime(), 10u);
}

TEST_F(CounterTest, ResetSetsTheTimeAndTheNextTickCountsNothing) {
    counter->Tick();
    platform.clock.Advance(20);
    // Paused first, to show that Reset also ends the pause.
    counter->SetPaused(true);
    EXPECT_EQ(counter->Reset(1000), kGOk);
    EXPECT_FALSE(counter->IsPaused());
    EXPECT_EQ(counter->GetDelta(), 0u);
    platform.clock.Advance(50);
    counter->Tick();
    EXPECT_EQ(counter->GetTime(), 1000u);
    platform.clock.Advance(7);
    counter->Tick();
    EXPECT_EQ(counter->GetTime(), 1007u);
}

TEST_F(CounterTest, TheSystemCountersWrapIsHarmless) {
    // Unsigned subtraction gives the right distance across the wrap: 8 - 0xFFFFFFF8 is 16 in 32
    // bits.
    platform.clock.Set(0xFFFFFFF8u);
    counter->Tick();
    platform.clock.Advance(16);  // wraps to 8
    counter->Tick();
    EXPECT_EQ(counter->GetDelta(), 16u);
    EXPECT_EQ(counter->GetTime(), 16u);
}

}  // namespace
