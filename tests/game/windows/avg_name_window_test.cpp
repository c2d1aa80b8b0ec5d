/*
 * Runs a name window and the wait cursor in the headless application and checks what their sprites
 * show. Build gives the window a four-cell plate strip and a name sprite and adds it to the root
 * job. It must run inside Play, which sets the application that root() and Step() use. The fade
 * table passes elapsed times straight to Animate; the open/close and cursor tests step frames
 * instead.
 */
#include "game/windows/avg_name_window.h"

#include <set>

#include "game/windows/avg_wait_cursor.h"
#include "windows_fixture.h"

namespace {

using windows_test::WindowsFixture;

class NameWindowTest : public WindowsFixture {
protected:
    // A window with its plate, whose plate reaches alpha 200, and a name sprite.
    void Build() {
        window = ref_ptr<AVG_NameWindow>(new AVG_NameWindow);
        name = ref_ptr<GLibTextSprite>(new GLibTextSprite);
        window->SetPicture(Picture(windows_test::kNamePlate, 4, {}).Get(), 1);
        window->SetNameSprite(name.Get(), 10, 6);
        window->SetAlpha(200);
        ASSERT_EQ(root()->AddChild(window.Get(), 0), kGOk);
        Step();
    }

    ref_ptr<AVG_NameWindow> window;
    ref_ptr<GLibTextSprite> name;
};

// Both fades are linear, 160 ms to open and 100 ms to close, with the plate scaled to 200 and the
// name to 255. Halfway, at 80 or 50 ms, that gives 100 and 127 (255 / 2 rounded down). A fade is
// still busy at its exact length and ends past it.
TEST_F(NameWindowTest, FadesInAndOutByTheClock) {
    const struct {
        const char* command;
        int32_t elapsed;
        bool skip;
        uint8_t plate;
        uint8_t name;
        bool busy;
        bool shown;
    } cases[] = {
        {"open", 0, false, 0, 0, true, true},
        {"open", 80, false, 100, 127, true, true},
        {"open", 160, false, 200, 255, true, true},  // still the fade, at its end
        {"open", 161, false, 200, 255, false, true},
        {"open", 20, true, 200, 255, false, true},
        {"close", 0, false, 200, 255, true, true},
        {"close", 50, false, 100, 127, true, true},
        {"close", 100, false, 0, 0, true, true},
        {"close", 101, false, 0, 0, false, false},
        {"close", 10, true, 0, 0, false, false},
    };
    Play([&] {
        Build();
        // One window takes the rows in order, so the close rows start from an open window. The
        // times do not add up: the 160 ms row is still busy after the 80 ms row.
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.command << " at " << c.elapsed << (c.skip ? " skipped" : ""));
            ASSERT_EQ(window->SetCommand(c.command), kGOk);
            if (c.skip) window->SkipCommand(0);
            window->Animate(c.elapsed);
            EXPECT_EQ(window->GetPlate()->GetAlpha(), c.plate);
            EXPECT_EQ(window->GetPlate()->IsVisible(), c.shown);
            EXPECT_EQ(name->IsVisible(), c.shown);
            if (c.shown) {
                EXPECT_EQ(name->GetAlpha(), c.name);
            }
            EXPECT_EQ(window->IsBusy(), c.busy);
            EXPECT_EQ(window->IsOpen(), std::string(c.command) == "open");
        }
    });
}

TEST_F(NameWindowTest, TakesThePlatesSizeAndShowsTheFrameTypesCells) {
    Play([&] {
        Build();
        EXPECT_EQ(window->GetSize(), windows_test::kNamePlate);
        // The 1 given to SetPicture in Build selects plate cell 1, at x 220, and highlight cell 3,
        // at x 660.
        const GRect plate = SourceRect(window->GetPlate()), highlight = SourceRect(window->GetHighlight());
        EXPECT_EQ(plate.left, windows_test::kNamePlate.width);          // cell 1
        EXPECT_EQ(highlight.left, 3 * windows_test::kNamePlate.width);  // cell 3
        EXPECT_EQ(window->GetHighlight()->GetBltType(), kBgBltAdditive);
        const GRect clip{0, 0, windows_test::kNamePlate.width, windows_test::kNamePlate.height};
        ASSERT_NE(name->GetClipRect(), nullptr);
        EXPECT_EQ(*name->GetClipRect(), clip);
    });
}

TEST_F(NameWindowTest, OpenAndCloseActOnlyFromTheOtherState) {
    Play([&] {
        Build();
        window->Close();
        EXPECT_FALSE(window->IsBusy());
        window->Open();
        StepFor(AVG_NameWindow::kOpenMs + 20);
        EXPECT_TRUE(window->IsOpen());
        EXPECT_FALSE(window->IsBusy());
        EXPECT_EQ(window->GetPlate()->GetAlpha(), 200);
        window->Open();
        EXPECT_FALSE(window->IsBusy());
        // A close and an open before the next frame: the open flag has not moved yet.
        window->Close();
        // Open finds the window still marked open and does nothing, so the close runs to its end.
        window->Open();
        EXPECT_EQ(window->GetCommand(), "close");
        StepFor(AVG_NameWindow::kCloseMs + 20);
        EXPECT_FALSE(window->IsOpen());
        EXPECT_FALSE(window->GetPlate()->IsVisible());
    });
}

TEST_F(NameWindowTest, TheWaitCursorCyclesSixCellsEveryThreeSeconds) {
    Play([&] {
        ref_ptr<AvgWaitCursor> cursor(new AvgWaitCursor);
        const uint32_t made = Now();
        cursor->SetVisible(false);  // it runs hidden too
        ASSERT_EQ(root()->AddChild(cursor.Get(), 0), kGOk);
        std::set<int32_t> seen;
        bool wrapped = false;
        int32_t last = 0;
        // Going past 3000 ms makes the cell drop from 5 to 0, which sets wrapped. For example 1700
        // ms gives cell 3 and 3100 ms gives cell 0.
        while (Now() - made < 3400) {
            Step();
            const int32_t cell = SourceRect(cursor->GetPicture()).left / 8;
            EXPECT_EQ(cell, int32_t((Now() - made) % 3000 / 500)) << "at " << Now() - made << " ms";
            wrapped = wrapped || cell < last;
            last = cell;
            seen.insert(cell);
        }
        EXPECT_EQ(seen.size(), 6u);
        EXPECT_TRUE(wrapped);
    });
}

}  // namespace
