/*
 * Drives the mouse through a scripted application: the test queues platform events, steps the
 * application frame by frame and reads what the mouse reports. It covers button flags and the
 * wheel, the mapping between view and client pixels when the view is stretched into a letterbox,
 * and the hiding of an idle cursor. Several tests store their readings in locals inside the script
 * and check them once the run is over.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "runtime/testing/app_harness.h"

using runtime_testing::AppHarness;
using runtime_testing::ScriptedApp;

namespace {

// Along one axis: whether client pixel c (counted from the letterbox's edge) shows part of
// view pixel v, with the view's extent stretched over the letterbox's.
bool Shows(int64_t c, int64_t v, int64_t letterbox, int64_t view) {
    // Client pixel c covers the view from c * view / letterbox to (c + 1) * view / letterbox, and
    // this asks whether that span overlaps the one from v to v + 1. Multiplying out keeps it in
    // integers, with no rounding. With letterbox 1001 and view 800, view pixel 1 is shown by
    // client pixels 1 and 2: for c = 2, 2400 > 1001 and 1600 < 2002, while c = 3 fails with 2400 <
    // 2002.
    return (c + 1) * view > v * letterbox && c * view < (v + 1) * letterbox;
}

TEST(GLibMouseTest, ClickHoldWheelAndCaptureLossPerFrame) {
    AppHarness h;
    uint32_t click[2] = {}, hold[3] = {};
    int32_t wheel = 0;
    h.Run([&](ScriptedApp& app) {
        IGMouse* mouse = app.GetMouse();
        app.Step();
        // Press and release are queued before the same step, so a click shorter than a frame must
        // still come out, with both flags set together and the held flag absent.
        h.Button(platform::InputEvent::kRight, true, h.Now());
        h.Button(platform::InputEvent::kRight, false, h.Now());
        app.Step();
        app.Step();
        // The right button is read at index 1 and the left one at index 0.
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
    // A button that stays down reports pressed and held in its first frame, held alone in the
    // next, and released alone once it is let go.
    EXPECT_EQ(hold[0], GLibMouse::kPressed | GLibMouse::kHeld);
    EXPECT_EQ(hold[1], GLibMouse::kHeld);
    EXPECT_EQ(hold[2], GLibMouse::kReleased);
    // Two notches backwards at 120 units each.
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
        // The cursor position is kept in screen coordinates, so it is converted before it is
        // compared with client pixels.
        placed = h.Window()->ScreenToClient(h.platform.windows.cursor);
    });
    // Client x 500 less the bar of 100 pixels on the left gives view x 400. The other way round,
    // view x 0 lands on client x 100.
    EXPECT_EQ(read.x, 400);
    EXPECT_EQ(read.y, 300);
    EXPECT_EQ(placed.x, 100);
    EXPECT_EQ(placed.y, 0);
}

TEST(GLibMouseTest, SetPosPutsThePointerOnTheViewPixelOnEveryRowAndColumn) {
    struct Case {
        const char* name;
        int32_t clientWidth, clientHeight;
        GRect letterbox;  // what the display makes of that client
    };
    // In the last two cases the letterbox is no whole multiple of the view, so view pixels cover
    // uneven numbers of client pixels. For 1101 x 751 the width is 751 * 800 / 600, cut to 1001,
    // and the bar is (1101 - 1001) / 2 = 50.
    const Case cases[] = {
        {"as large as the view", 800, 600, {0, 0, 800, 600}},
        {"the view's size between bars left and right", 1000, 600, {100, 0, 900, 600}},
        {"the view's size between bars above and below", 800, 700, {0, 50, 800, 650}},
        {"enlarged to 1001 x 751 between bars left and right", 1101, 751, {50, 0, 1051, 751}},
        {"enlarged to 1001 x 750 between bars above and below", 1001, 801, {0, 25, 1001, 775}},
    };
    const GRect view{0, 0, 800, 600};
    AppHarness h;
    h.Run([&](ScriptedApp& app) {
        IGMouse* mouse = app.GetMouse();
        for (const Case& c : cases) {
            h.Window()->SetClientSize(c.clientWidth, c.clientHeight);
            app.Step();  // the display hands the letterbox on; the mouse has not moved
            GRect screen, mapped;
            ASSERT_EQ(app.GetRootJob()->GetScreenMapping(&screen, &mapped), kGOk);
            // Checked first, so that a wrong letterbox is not mistaken for an error in the mouse's
            // own mapping.
            ASSERT_EQ(screen, c.letterbox) << c.name;
            ASSERT_EQ(mapped, view) << c.name;
            const GRect& box = c.letterbox;
            int32_t wrong = 0;
            std::ostringstream first;
            auto check = [&](int32_t x, int32_t y) {
                // A full round trip: the pointer must land on a client pixel that shows the view
                // pixel, and reading it back must give the same view pixel.
                const bool done = mouse->SetPos(x, y, false) == kGOk;
                const platform::Point at = h.Window()->ScreenToClient(h.platform.windows.cursor);
                const GPoint read = *mouse->GetPos();
                if (done && Shows(at.x - box.left, x, box.Width(), view.Width()) &&
                    Shows(at.y - box.top, y, box.Height(), view.Height()) && read.x == x && read.y == y)
                    return;
                // Counts every miss but describes only the first, which keeps a broken mapping
                // from flooding the output.
                if (wrong++ == 0)
                    first << "(" << x << ", " << y << ") placed at client (" << at.x << ", " << at.y
                          << "), read as (" << read.x << ", " << read.y << ")";
            };
            // Every column along the first, a middle and the last row; every row likewise.
            for (const int32_t line : {0, 1, 2}) {
                // The factor 0, 1 or 2 gives rows 0, 299 and 599, and in the next loop columns 0,
                // 399 and 799.
                for (int32_t x = 0; x < view.Width(); ++x) check(x, line * (view.Height() - 1) / 2);
                for (int32_t y = 0; y < view.Height(); ++y) check(line * (view.Width() - 1) / 2, y);
            }
            EXPECT_EQ(wrong, 0) << c.name << "; first " << first.str();
        }
    });
}

TEST(GLibMouseTest, CursorBlinksAfterTheDelayThenHidesAndMovementShowsIt) {
    AppHarness h;
    std::vector<std::pair<int32_t, bool>> shown;
    bool back = false;
    h.Run([&](ScriptedApp& app) {
        app.Step();
        const uint32_t start = app.GetCounter()->GetTime();
        // The difference is unsigned, so it stays right even if the counter wraps.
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
    // Times from 4990 to 5700 are not checked, because the cursor blinks there and may be in
    // either state.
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
