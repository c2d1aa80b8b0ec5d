// List scrolling: the eased animation, limits, the wheel, scroll bars and scroll buttons,
// and keeping the selection in view.
#include <gtest/gtest.h>

#include "list_fixture.h"
#include "scene/widgets/glib_basic_button.h"
#include "scene/widgets/glib_basic_slider.h"

namespace {

using namespace widget_test;

// Thirty items in ten rows (200 pixels of content) in a list 60 high: it scrolls 0 to 140.
class ListScrollTest : public ListTest {
public:
    ref_ptr<RecordingList> MakeScrollingList() {
        ref_ptr<RecordingList> list = MakeList(30);
        // Nothing selected by the keys, so that no selection pulls the view.
        EXPECT_EQ(list->SetFocusLinks(nullptr), kGOk);
        return list;
    }
    // Frames until the counter has gone on ms milliseconds from `from`, and one more: each
    // frame lays the items out where the previous frame's animation left the scroll.
    GPoint PlacedAt(RecordingList& list, uint32_t from, uint32_t ms) {
        while (app_->GetCounter()->GetTime() < from + ms) Step();
        EXPECT_EQ(app_->GetCounter()->GetTime(), from + ms);
        Step();
        return list.Placed();
    }
    uint32_t Now() { return app_->GetCounter()->GetTime(); }
    // Long enough for any animation to end.
    void Settle() { Step(60); }
};

TEST_F(ListScrollTest, AnimatedScrollsEaseOutOverTheScrollTime) {
    const struct {
        const char* name;
        int32_t time, largest, to;
        uint32_t at;
        int32_t placed;
    } cases[] = {
        {"at the start", 230, 0, 100, 0, 0},
        {"half the time: three quarters of the way", 230, 0, 100, 115, 75},
        {"at the end", 230, 0, 100, 230, 100},
        {"after the end", 230, 0, 100, 400, 100},
        {"200 ms, a quarter of the time", 200, 0, 100, 50, 43},
        {"further than the largest animated distance: at once", 230, 50, 100, 0, 100},
        {"within the largest animated distance: eased", 230, 50, 40, 0, 0},
        {"held to the content", 0, 0, 1000, 0, 140},
        {"held to the top", 0, 0, -50, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Play([&] {
            ref_ptr<RecordingList> list = MakeScrollingList();
            ASSERT_EQ(list->SetScrollAnimation(c.time, c.largest), kGOk);
            Step(2);
            const uint32_t from = Now();
            ASSERT_EQ(list->ScrollTo(GPoint{0, c.to}, true), kGOk);
            EXPECT_EQ(PlacedAt(*list, from, c.at), (GPoint{0, c.placed}));
        });
    }
}

TEST_F(ListScrollTest, ContentSmallerThanTheListNeverScrolls) {
    Play([&] {
        ref_ptr<RecordingList> list = MakeList(3);
        ASSERT_TRUE(GSucceeded(list->ScrollTo(GPoint{20, 50}, false)));
        ASSERT_EQ(list->ScrollToItem(2, false), kGOk);
        Settle();
        EXPECT_EQ(list->Placed(), (GPoint{0, 0}));
    });
}

TEST_F(ListScrollTest, TheWheelScrollsByRowsWhereverThePointerIsUnlessAnItemIsConfirmed) {
    Play([&] {
        ref_ptr<RecordingList> list = MakeList(30);  // with the keys: the wheel needs the input device
        Settle();                                     // the first item selected and in view
        ASSERT_EQ(list->ScrollTo(GPoint{0, 100}, false), kGOk);
        Settle();
        MoveTo(600, 500);
        Wheel(1);  // forward: up, three rows of 20
        Settle();
        EXPECT_FALSE(list->HasFocus());
        EXPECT_EQ(list->Placed(), (GPoint{0, 40}));
        ASSERT_EQ(list->SetWheelStep(1), kGOk);
        Wheel(-1);
        Settle();
        EXPECT_EQ(list->Placed(), (GPoint{0, 60}));
        ASSERT_EQ(list->SetConfirm(list->GetId(10)), kGOk);
        Wheel(-1);
        Settle();
        EXPECT_EQ(list->Placed(), (GPoint{0, 60}));
    });
}

TEST_F(ListScrollTest, ASelectionPastTheMarginScrollsJustIntoTheBand) {
    Play([&] {
        ref_ptr<RecordingList> list = MakeScrollingList();
        ASSERT_EQ(list->SetScrollMargin(5), kGOk);
        Settle();
        // Row 2 ends at 60: 5 past the band's bottom edge at 60 - 5.
        ASSERT_EQ(list->SetSelect(6), kGOk);
        Settle();
        EXPECT_EQ(list->Placed(), (GPoint{0, 5}));
        // Items are clipped to the list: row 3's picture lies at 60 to 70 of the 60 rows.
        EXPECT_NE(At(115, 100 + 45), 0u);  // row 2's picture, 40 to 50
        EXPECT_EQ(At(115, 100 + 62), 0u);
        ASSERT_EQ(list->SetSelect(0), kGOk);
        Settle();
        EXPECT_EQ(list->Placed(), (GPoint{0, 0}));
        // ScrollToItem brings the item's centre to the list's centre.
        ASSERT_EQ(list->ScrollToItem(13, true), kGOk);
        Settle();
        EXPECT_EQ(list->Placed(), (GPoint{0, 4 * 20 + 10 - 30}));
    });
}

TEST_F(ListScrollTest, AScrollBarFollowsTheListAndScrollsItAndAScrollButtonScrollsByRows) {
    Play([&] {
        ref_ptr<RecordingList> list = MakeScrollingList();
        // A bar right of the list, its 10 x 10 thumb travelling its 60 pixels.
        ref_ptr<GLibBasicSlider> bar = Attach(new GLibBasicSlider(nullptr, Face(10, 10).Get(), false), 200, 100);
        bar->SetSize(10, 60);
        ASSERT_EQ(list->SetScrollBar(bar.Get(), true), kGOk);
        // A momentary button below it scrolls one row down.
        ref_ptr<GLibBasicButton> down = Attach(new GLibBasicButton(Face(10, 10).Get(), kButtonMomentary, false), 200, 170);
        ASSERT_EQ(list->SetScrollButtons(down.Get(), 1, 0, 0), kGOk);
        EXPECT_EQ(bar->GetFocusLinks(), nullptr);
        EXPECT_EQ(down->GetFocusLinks(), nullptr);

        ASSERT_EQ(list->ScrollTo(GPoint{0, 70}, false), kGOk);
        Settle();
        EXPECT_FLOAT_EQ(bar->GetValueY(), 70.0f);
        EXPECT_EQ(bar->GetThumbPos().y, 25);  // half of its 50 pixels of travel

        // Dragged to the bottom, the thumb scrolls the list to its end.
        MoveTo(205, 130);
        MouseDown();
        MoveTo(205, 300);
        MouseUp();
        Settle();
        EXPECT_EQ(list->Placed(), (GPoint{0, 140}));
        ASSERT_EQ(list->ScrollTo(GPoint{0, 20}, false), kGOk);
        MoveTo(205, 175);
        Click();
        Settle();
        EXPECT_EQ(list->Placed(), (GPoint{0, 40}));

        // While an item is confirmed the bar and the button are locked, and free again after.
        ASSERT_EQ(list->SetConfirm(list->GetId(0)), kGOk);
        Settle();
        EXPECT_TRUE(bar->IsInputLocked());
        EXPECT_TRUE(down->IsInputLocked());
        MoveTo(205, 176);
        Click();
        Settle();
        EXPECT_EQ(list->Placed(), (GPoint{0, 40}));
        ASSERT_EQ(list->SetConfirm(-1), kGOk);
        Settle();
        EXPECT_FALSE(bar->IsInputLocked());
        EXPECT_FALSE(down->IsInputLocked());
        MoveTo(205, 175);
        Click();
        Settle();
        EXPECT_EQ(list->Placed(), (GPoint{0, 60}));
    });
}

}  // namespace
