#include <gtest/gtest.h>

#include "runtime/testing/app_harness.h"

using runtime_testing::AppHarness;
using runtime_testing::ScriptedApp;

namespace {

TEST(GLibMouseTest, ClickHoldWheelAndCaptureLossPerFrame) {
    AppHarness h;
    uint32_t click[2] = {}, hold[3] = {};
    int32_t wheel = 0;
    h.Run([&](ScriptedApp& app) {
        IGMouse* mouse = app.GetMouse();
        app.Step();
        h.Button(platform::InputEvent::kRight, true, h.Now());
        h.Button(platform::InputEvent::kRight, false, h.Now());
        app.Step();
        app.Step();
        click[0] = mouse->GetButton(1);
        app.Step();
        click[1] = mouse->GetButton(1);
        h.Button(platform::InputEvent::kLeft, true, h.Now());
        app.Step();
        app.Step();
        hold[0] = mouse->GetButton(0);
        app.Step();
        hold[1] = mouse->GetButton(0);
        h.Button(platform::InputEvent::kLeft, false, h.Now());
        app.Step();
        app.Step();
        hold[2] = mouse->GetButton(0);
        h.Wheel(-2, h.Now());
        app.Step();
        app.Step();
        wheel = mouse->GetWheel();
    });
    EXPECT_EQ(click[0], GLibMouse::kPressed | GLibMouse::kReleased);
    EXPECT_EQ(click[1], 0u);
    EXPECT_EQ(hold[0], GLibMouse::kPressed | GLibMouse::kHeld);
    EXPECT_EQ(hold[1], GLibMouse::kHeld);
    EXPECT_EQ(hold[2], GLibMouse::kReleased);
    EXPECT_EQ(wheel, -240);
}

TEST(GLibMouseTest, ScreenMappingBothWays) {
    AppHarness h;
    GPoint read{};
    platform::Point placed{};
    h.Run([&](ScriptedApp& app) {
        IGMouse* mouse = app.GetMouse();
        // The display maps the frame's letterbox, (100, 0, 900, 600) in a client of 1000 × 600.
        h.Window()->SetClientSize(1000, 600);
        app.Step();
        h.MoveMouse(500, 300);
        app.Step();
        app.Step();
        read = *mouse->GetPos();
        app.Step();  // no movement in this frame: SetPos may act
        ASSERT_EQ(mouse->SetPos(0, 0, false), kGOk);
        placed = h.Window()->ScreenToClient(h.platform.windows.cursor);
    });
    EXPECT_EQ(read.x, 400);
    EXPECT_EQ(read.y, 300);
    EXPECT_EQ(placed.x, 100);
    EXPECT_EQ(placed.y, 0);
}

TEST(GLibMouseTest, CursorBlinksAfterTheDelayThenHidesAndMovementShowsIt) {
    AppHarness h;
    std::vector<std::pair<int32_t, bool>> shown;
    bool back = false;
    h.Run([&](ScriptedApp& app) {
        app.Step();
        const uint32_t start = app.GetCounter()->GetTime();
        while (app.GetCounter()->GetTime() - start < 5800) {
            app.Step();
            shown.push_back({int32_t(app.GetCounter()->GetTime() - start), h.platform.windows.cursorShown});
        }
        h.MoveMouse(10, 10);
        app.Step();
        app.Step();
        app.Step();
        back = h.platform.windows.cursorShown;
    });
    for (const auto& [t, on] : shown) {
        if (t < 4990) {
            EXPECT_TRUE(on) << t;
        }
        if (t > 5700) {
            EXPECT_FALSE(on) << t;
        }
    }
    EXPECT_TRUE(back);
}

}  // namespace
