// The pop-up menus: choosing, cancelling, the initial focus, and the scrolling form with
// its slider.
#include <gtest/gtest.h>

#include <algorithm>

#include "ui/menus/avg_common_menu.h"
#include "ui/menus/avg_common_menu2.h"
#include "tests/game/game_ui_fixture.h"
#include "runtime/frame_waits.h"
#include "tests/support/frame_limit.h"

namespace game_ui_test {
namespace {

// The items' buttons from the top down.
std::vector<GLibBasicButton*> ItemButtons(AvgCommonMenu& menu) {
    std::vector<GLibBasicButton*> buttons = GameUiTest::ChildrenOf<GLibBasicButton>(&menu);
    std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->GetPos().y < b->GetPos().y; });
    return buttons;
}

// Opens the menu at (100, 100) as its callers do, lets the action run once it waits, and
// returns the choice: -1 when cancelled.
int32_t RunMenu(GameUiTest& t, AvgCommonMenu& menu, const std::function<void()>& act) {
    EXPECT_EQ(t.Root()->AddChild(&menu, 1000), kGOk);
    menu.Layout();
    menu.SetPos(100, 100);
    EXPECT_EQ(menu.SetCommand("open"), kGOk);
    brovel_test::StepUntil("the menu never finished opening", [&] { return !menu.IsBusy(); }, PumpFrame);
    act();
    brovel_test::StepUntil("the menu was never chosen from nor cancelled",
                           [&] { return menu.GetSelected() != AvgCommonMenu::kNone || menu.IsCancelled(); },
                           PumpFrame);
    const int32_t choice = menu.IsCancelled() ? AvgCommonMenu::kNone : menu.GetSelected();
    EXPECT_EQ(menu.SetCommand("close"), kGOk);
    brovel_test::StepUntil("the menu never finished closing", [&] { return !menu.IsBusy(); }, PumpFrame);
    EXPECT_EQ(menu.Detach(), kGOk);
    return choice;
}

ref_ptr<AvgCommonMenu> ThreeItems() {
    ref_ptr<AvgCommonMenu> menu(new AvgCommonMenu);
    menu->AddItem(5, "Load");
    menu->AddItem(7, "Save 100%");
    menu->AddItem(99, "Close");
    return menu;
}

TEST_F(GameUiTest, APopUpMenuIsChosenByClickOrKeyAndCancelledByEscapeTheRightButtonOrAClickOutside) {
    struct Case {
        const char* name;
        std::function<void(GameUiTest&, AvgCommonMenu&)> act;
        int32_t initialFocus;
        int32_t choice;
    };
    const Case cases[] = {
        {"a click on the second item",
         [](GameUiTest& t, AvgCommonMenu& m) {
             const GPoint p = CentreOf(ItemButtons(m)[1]);
             t.ClickAt(p.x, p.y);
         },
         -1, 7},
        {"Escape", [](GameUiTest& t, AvgCommonMenu&) { t.Key(win::VK_ESCAPE); }, -1, -1},
        {"a right click on an item",
         [](GameUiTest& t, AvgCommonMenu& m) {
             const GPoint p = CentreOf(ItemButtons(m)[0]);
             t.ClickAt(p.x, p.y, platform::InputEvent::kRight);
         },
         -1, -1},
        {"a click outside", [](GameUiTest& t, AvgCommonMenu&) { t.ClickAt(20, 20); }, -1, -1},
        // A click on the frame's border chooses nothing; the later click on an item does.
        {"a click on the frame, then on the last item",
         [](GameUiTest& t, AvgCommonMenu& m) {
             t.ClickAt(103, 103);
             const GPoint p = CentreOf(ItemButtons(m)[2]);
             t.h.MoveMouse(p.x, p.y);
             t.h.Button(platform::InputEvent::kLeft, true, t.h.Now() + 100);
             t.h.Button(platform::InputEvent::kLeft, false, t.h.Now() + 120);
         },
         -1, 99},
        // The focus lands on the initial item, so Enter chooses it.
        {"Enter with an initial focus", [](GameUiTest& t, AvgCommonMenu&) { t.Key(win::VK_RETURN); }, 7, 7},
    };
    Play([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            ref_ptr<AvgCommonMenu> menu = ThreeItems();
            menu->SetInitialFocus(c.initialFocus);
            EXPECT_EQ(RunMenu(*this, *menu, [&] { c.act(*this, *menu); }), c.choice);
        }
    });
}

TEST_F(GameUiTest, APopUpMenuStretchesItsFrameToTheItemsInStepsOfFourAndBlinksTheChosenItemHiddenFirst) {
    Play([&] {
        ref_ptr<AvgCommonMenu> menu = ThreeItems();
        bool checked = false;
        EveryFrame([&] {
            if (checked || menu->GetSelected() == AvgCommonMenu::kNone) return;
            checked = true;
            // The blink starts hidden: the cursor is not visible in the frame of the choice.
            GLibSpriteBg* cursor = nullptr;
            for (GLibSpriteBg* sprite : ChildrenOf<GLibSpriteBg>(menu.Get()))
                if (sprite->GetKey() == 1) cursor = sprite;
            ASSERT_NE(cursor, nullptr);
            EXPECT_FALSE(cursor->IsVisible());
        });
        const int32_t choice = RunMenu(*this, *menu, [&] { menu->SetSelected(5); });
        EXPECT_EQ(choice, 5);
        EXPECT_TRUE(checked);
        // Three rows of the cursor's height (34) at least: the frame grows from the
        // picture's 120 by the text rows, in steps of 4 above it.
        const GSize size = menu->GetSize();
        EXPECT_EQ((size.height - 120) % 4, 0);
        EXPECT_GE(size.height, 3 * 34 + 28);
        EXPECT_GE(size.width, 220 + 36);
    });
}

TEST_F(GameUiTest, AScrollingMenuShowsItsRowsWithASliderKeysItsListByPlaceAndSurvivesNoItems) {
    Play([&] {
        const int32_t ids[] = {1000000, -7, 42, 3, 99999, 5};
        ref_ptr<AvgCommonMenu2> menu(new AvgCommonMenu2(3));
        for (const int32_t id : ids) menu->AddItem(id, ("Item " + std::to_string(id)).c_str());
        const int32_t choice = RunMenu(*this, *menu, [&] {
            // Dragging the thumb to the bottom of the bar scrolls to the last three items;
            // the first row then shows the fourth.
            GLibBasicSlider* slider = menu->GetSlider();
            ASSERT_NE(slider, nullptr);
            const GPoint top = CentreOf(slider);
            const GSize size = slider->GetSize();
            h.MoveMouse(top.x, top.y);
            h.Button(platform::InputEvent::kLeft, true, h.Now() + 10);
            const uint32_t dragged = h.Now() + 40;
            EveryFrame([&, top, size, dragged] {
                if (h.Now() == dragged) h.MoveMouse(top.x, top.y + size.height);
            });
            for (int i = 0; i < 12; ++i) PumpFrame();
            h.Button(platform::InputEvent::kLeft, false, h.Now());
            WaitFrames(200);
            AvgCommonMenu2::MenuList* list = menu->GetList();
            const GLibDrawState* world = list->GetWorld();
            ClickAt(int32_t(world->x) + 10, int32_t(world->y) + 5);
        });
        EXPECT_EQ(choice, 3);
        // The list shows three rows of the average height.
        AvgCommonMenu2::MenuList* list = menu->GetList();
        EXPECT_EQ(list->GetSize().height % 3, 0);
        EXPECT_EQ(list->GetCount(), 6u);

        // Rows enough for every item: no slider, and the frame still keeps all the rows.
        ref_ptr<AvgCommonMenu2> roomy(new AvgCommonMenu2(5));
        roomy->AddItem(1, "One");
        roomy->AddItem(2, "Two");
        roomy->Layout();
        EXPECT_EQ(roomy->GetSlider(), nullptr);
        EXPECT_EQ(roomy->GetList()->GetSize().height, 5 * (roomy->GetList()->GetSize().height / 5));
        EXPECT_GT(roomy->GetList()->GetSize().height, 2 * 34);

        // No items: nothing to divide by, an empty list and no slider.
        for (ref_ptr<AvgCommonMenu> empty : {ref_ptr<AvgCommonMenu>(new AvgCommonMenu2(4)),
                                             ref_ptr<AvgCommonMenu>(new AvgCommonMenu)}) {
            ASSERT_EQ(Root()->AddChild(empty.Get(), 1000), kGOk);
            empty->Layout();
            Step(2);
            EXPECT_GT(empty->GetSize().width, 0);
            ASSERT_EQ(empty->Detach(), kGOk);
        }
    });
}

}  // namespace
}  // namespace game_ui_test
