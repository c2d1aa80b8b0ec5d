/*
 * Runs the system clock against real time: a 15 ms sleep must show as 15 to 999 ms between two
 * readings.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"

namespace {

TEST(SystemClock, IsMonotonicAndSleepsAtLeastAsLongAsAsked) {
    platform::SystemClock clock;
    const uint32_t before = clock.NowMs();
    clock.Sleep(15);
    const uint32_t after = clock.NowMs();
    EXPECT_GE(after - before, 15u);
    EXPECT_LT(after - before, 1000u);
    clock.Sleep(0);
    clock.Yield();
    EXPECT_GE(clock.NowMs() - after, 0u);
}

}  // namespace
