/*
 * Checks GLibTimeCounter against a base clock that the tests move by hand. The fixture registers
 * that clock under kInstanceCounter before a watch is built, since building one without it already
 * reports an error. Each reading adds the clock's progress since the previous reading to the
 * watch's own time.
 */
#include "foundation/time_counter.h"

#include <gtest/gtest.h>

#include "foundation/class_guids.h"
#include "driven_counter.h"
#include "foundation_fixture.h"

namespace {

class TimeCounterTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        counter = new DrivenCounter;
        ASSERT_EQ(GetInterfaceMng()->RegisterInstance(kInstanceCounter, counter), kGOk);
        ASSERT_EQ(counter->Reset(1000), kGOk);
    }

    DrivenCounter* counter = nullptr;  // held by the manager
};

TEST_F(TimeCounterTest, CountsTheClocksProgress) {
    GLibTimeCounter watch;
    counter->Advance(250);
    EXPECT_EQ(watch.GetTime(), 250);
    EXPECT_EQ(watch.GetTime(), 250);
    // Set returns the base clock's reading, 1000 + 250, and makes 100 the new time; 50 more then
    // read as 150.
    EXPECT_EQ(watch.Set(100, 0), 1250u);
    counter->Advance(50);
    EXPECT_EQ(watch.GetTime(), 150);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(TimeCounterTest, PausedReadingsTakeProgressWithoutCounting) {
    GLibTimeCounter watch;
    watch.SetPaused(true);
    counter->Advance(300);
    // This paused reading takes up the 300, so the reading after the pause still gives 0.
    EXPECT_EQ(watch.GetTime(), 0);
    watch.SetPaused(false);
    EXPECT_EQ(watch.GetTime(), 0);
    counter->Advance(40);
    EXPECT_EQ(watch.GetTime(), 40);
}

TEST_F(TimeCounterTest, StateWordLeavesTheTimeAlone) {
    GLibTimeCounter watch;
    counter->Advance(10);
    watch.SetState(3);
    EXPECT_EQ(watch.GetState(), 3);
    EXPECT_EQ(watch.GetTime(), 10);
    // Unlike SetState, Set replaces the time together with the state word.
    watch.Set(0, 2);
    EXPECT_EQ(watch.GetState(), 2);
    EXPECT_EQ(watch.GetTime(), 0);
}

TEST_F(TimeCounterTest, WrappingClockAddsItsTrueProgress) {
    ASSERT_EQ(counter->Reset(0xFFFFFFF0u), kGOk);
    GLibTimeCounter watch;
    // The clock wraps to 0x10, and the unsigned difference 0x10 - 0xFFFFFFF0 is still 0x20.
    counter->Advance(0x20);
    EXPECT_EQ(watch.GetTime(), 0x20);
}

using TimeCounterWithoutBaseTest = FoundationTest;

TEST_F(TimeCounterWithoutBaseTest, ReportsOnceAndNeverAdvances) {
    GLibTimeCounter watch;
    ASSERT_EQ(boxes.size(), 1u);
    // "GLibTimeCounter:ベースとなるカウンターがセットされていません" in Shift-JIS
    EXPECT_EQ(boxes[0], "GLibTimeCounter:\x83x\x81[\x83X\x82\xc6\x82\xc8\x82\xe9\x83J\x83"
                        "E\x83\x93\x83^\x81[\x82\xaa\x83Z\x83"
                        "b\x83g\x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb9\x82\xf1");
    watch.Set(70, 1);
    EXPECT_EQ(watch.GetTime(), 70);
    // The constructor made the single report; Set and GetTime add none.
    EXPECT_EQ(boxes.size(), 1u);
}

}  // namespace
