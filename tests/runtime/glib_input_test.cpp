/*
 * Feeds scripted key, button, wheel and focus events to an application and checks the state word
 * its input object reports. Each test posts events inside the run, steps the application so that
 * they take effect, and copies the states into locals that are checked after Run returns. The
 * expected words are 0x111 for a new press, 0x110 for a repeat, 0x100 for a key merely held and
 * 0x2 for a release.
 */
#include <gtest/gtest.h>

#include "platform/virtual_keys.h"
#include "runtime/testing/app_harness.h"
#include "tests/support/frame_limit.h"
#include "tests/support/input_live.h"

using runtime_testing::AppHarness;
using runtime_testing::ScriptedApp;

namespace {

// The time counts from the first reading after the press, not from the key event.
struct Sample {
    uint32_t time;
    uint32_t state;
};

TEST(GLibInputTest, HoldingGivesOneFirstPressThenRepeatsAfterTheDelayAndAtEachInterval) {
    AppHarness h;
    std::vector<Sample> samples;
    uint32_t released = 0;
    h.Run([&](ScriptedApp& app) {
        brovel_test::MakeInputLive(h, app);
        h.Key('A', true, h.Now());
        app.Step();
        app.Step();
        const uint32_t pressed = app.GetCounter()->GetTime();
        // Reading comes before the time check, so the first sample is at 0 and the last at 1000 or
        // later.
        for (;;) {
            const uint32_t t = app.GetCounter()->GetTime() - pressed;
            samples.push_back({t, app.GetInput()->GetState('A')});
            if (t >= 1000) break;
            app.Step();
        }
        h.Key('A', false, h.Now());
        app.Step();
        app.Step();
        released = app.GetInput()->GetState('A');
    });
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(samples.front().state, 0x111u);
    std::vector<uint32_t> repeats;
    for (size_t i = 1; i < samples.size(); ++i) {
        if (samples[i].state == 0x110u) repeats.push_back(samples[i].time);
        else EXPECT_EQ(samples[i].state, 0x100u) << samples[i].time;
    }
    ASSERT_EQ(repeats.size(), 4u);
    const uint32_t marks[] = {400, 550, 700, 850};
    for (size_t i = 0; i < 4; ++i) {
        // A repeat comes strictly after its mark and at most 10 later: the first may fall at 401
        // to 410, the next at 551 to 560.
        EXPECT_GT(repeats[i], marks[i]);
        EXPECT_LE(repeats[i], marks[i] + 10);
    }
    EXPECT_EQ(released, 0x2u);
}

TEST(GLibInputTest, TapBetweenPollsAndTwoKeysOfOneAction) {
    AppHarness h;
    uint32_t tap[2] = {}, both[3] = {};
    h.Run([&](ScriptedApp& app) {
        brovel_test::MakeInputLive(h, app);
        IGInput* input = app.GetInput();
        h.Key('B', true, h.Now());
        // The key is already up again before the first step, yet the press must show once and the
        // release one step later.
        h.Key('B', false, h.Now());
        app.Step();
        app.Step();
        tap[0] = input->GetState('B');
        app.Step();
        tap[1] = input->GetState('B');
        // Return and numpad 8 are not one action; up has VK_UP and VK_NUMPAD8.
        h.Key(win::VK_UP, true, h.Now());
        app.Step();
        app.Step();
        both[0] = input->GetState(kActionUp);
        h.Key(win::VK_NUMPAD8, true, h.Now());
        app.Step();
        // VK_UP still holds the action, so only the lowest bit matters: a second key must not
        // count as a new press.
        both[1] = input->GetState(kActionUp) & 0x1;
        input->Suppress();
        // No step follows Suppress, so it has to take effect at once.
        both[2] = input->GetState(kActionUp) | (input->AnyKeyActive() ? 1 : 0);
    });
    EXPECT_EQ(tap[0], 0x111u);
    EXPECT_EQ(tap[1], 0x2u);
    EXPECT_EQ(both[0], 0x111u);
    EXPECT_EQ(both[1], 0u);
    EXPECT_EQ(both[2], 0u);
}

TEST(GLibInputTest, KeysAreDeadWhileInactiveAndForAWhileAfter) {
    AppHarness h;
    // Starting at 1 means a zero can only come from a reading made in the run.
    uint32_t inactive = 1, justBack = 1;
    h.Run([&](ScriptedApp& app) {
        h.Key('C', true, h.Now());
        app.Step();
        app.Step();
        inactive = app.GetInput()->GetState('C');
        // C stays down from before the focus arrives, so the later zero is read from a held key.
        h.Focus(true, h.Now());
        app.Step();
        brovel_test::StepUntil("the application never became active", [&] { return app.IsActive(); },
                               [&] { app.Step(); });
        app.Step();
        justBack = app.GetInput()->GetState('C');
    });
    EXPECT_EQ(inactive, 0u);
    EXPECT_EQ(justBack, 0u);
}

TEST(GLibInputTest, MouseButtonsAndWheelReadAsKeys) {
    AppHarness h;
    uint32_t click[2] = {}, wheel[2] = {};
    h.Run([&](ScriptedApp& app) {
        brovel_test::MakeInputLive(h, app);
        IGInput* input = app.GetInput();
        h.Button(platform::InputEvent::kLeft, true, h.Now());
        h.Button(platform::InputEvent::kLeft, false, h.Now());
        app.Step();
        app.Step();
        click[0] = input->GetState(win::VK_LBUTTON);
        app.Step();
        click[1] = input->GetState(win::VK_LBUTTON);
        // A negative turn reads as a press of the down key alone.
        h.Wheel(-2, h.Now());
        app.Step();
        app.Step();
        wheel[0] = input->GetState(GLibInput::kWheelDown);
        wheel[1] = input->GetState(GLibInput::kWheelUp);
    });
    EXPECT_EQ(click[0], 0x111u);
    EXPECT_EQ(click[1], 0x2u);
    EXPECT_EQ(wheel[0], 0x111u);
    EXPECT_EQ(wheel[1], 0u);
}

}  // namespace
