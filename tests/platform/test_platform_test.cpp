/*
 * Checks the platform double that other tests install: its constructor takes over the global
 * platform and its destructor puts the previous one back, so instances must nest like scopes.
 */
#include "platform/testing/test_platform.h"

#include <gtest/gtest.h>

namespace {

TEST(TestPlatform, IsInstalledWhileItLivesAndGivesBackTheOneBefore) {
    platform::TestPlatform outer(100);
    EXPECT_EQ(&platform::GetPlatform(), &outer);
    {
        platform::TestPlatform inner(200);
        EXPECT_EQ(platform::GetPlatform().GetClock().NowMs(), 200u);
    }
    EXPECT_EQ(&platform::GetPlatform(), &outer);
    // Sleeping moves the test clock; yielding is only counted.
    outer.clock.Sleep(5);
    outer.clock.Yield();
    // 100 from the constructor plus the 5 slept; the yield adds no time.
    EXPECT_EQ(outer.clock.NowMs(), 105u);
    EXPECT_EQ(outer.clock.GetYieldCount(), 1);
}

TEST(TestPlatform, RecordsMessageBoxesAndAnswersFromItsScript) {
    platform::TestPlatform p;
    p.boxes.QueueAnswer(false);
    platform::MessageBoxSink& sink = platform::GetPlatform().GetMessageBoxSink();
    EXPECT_FALSE(sink.Show("quit?", "caption", platform::MessageBoxButtons::kOkCancel));
    // The one queued answer is used up by now, and a box without one reports true.
    EXPECT_TRUE(sink.Show("error", "caption", platform::MessageBoxButtons::kOk));
    ASSERT_EQ(p.boxes.GetShown().size(), 2u);
    EXPECT_EQ(p.boxes.GetShown()[0].text, "quit?");
    EXPECT_EQ(p.boxes.GetShown()[1].buttons, platform::MessageBoxButtons::kOk);
}

}  // namespace
