// The system menus post the request of the chosen item, stand where the toolbar or the
// pointer puts them, and leave save and load out during an event replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "foundation/cdb_node.h"
#include "ui/menus/avg_common_menu.h"
#include "game/menus/system_menus.h"
#include "game_ui_fixture.h"
#include "test_player.h"
#include "scenario/glib_scenario.h"

namespace game_ui_test {
namespace {

// Opens each system menu and works it from a frame hook, because the functions that run the menus
// return only after the menu has closed. The hook finds the menu under the root job and acts once
// its command is empty, when it has opened and not begun to close. The choice then shows as the
// player's pending request, while the place and size have to be copied during the hook, before the
// menu goes.
enum class Menu { kToolbar, kPointer };

struct Case {
    const char* name;
    Menu menu;
    bool memory;
    int32_t row;  // the item clicked, from the top; -1 for Escape
    // A replay drops two items, save and load: 9 become 7 in the pointer menu and 8 become 6 in
    // the toolbar menu. Closing the pointer menu thus moves from row 8 to row 6.
    size_t rows;
    const char* request;  // null: none
};

TEST_F(GameUiTest, TheSystemMenusPostTheRequestOfTheChosenItem) {
    const Case cases[] = {
        {"pointer menu: sound settings", Menu::kPointer, false, 2, 9, "volume"},
        {"pointer menu: save", Menu::kPointer, false, 6, 9, "save"},
        {"pointer menu: load", Menu::kPointer, false, 7, 9, "load"},
        {"pointer menu: close the menu", Menu::kPointer, false, 8, 9, nullptr},
        {"toolbar menu: settings", Menu::kToolbar, false, 1, 8, "config"},
        {"toolbar menu: hide the window", Menu::kToolbar, false, 2, 8, "win_hide"},
        {"toolbar menu: skip", Menu::kToolbar, false, 3, 8, "skip_to_menu"},
        {"toolbar menu cancelled", Menu::kToolbar, false, -1, 8, nullptr},
        {"replay: ending it", Menu::kToolbar, true, 0, 6, "return"},
        {"replay: no save or load, then close", Menu::kPointer, true, 6, 7, nullptr},
    };
    Play([&] {
        ref_ptr<GLibScenario> player = NewPlayer();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // A request left from the case before would otherwise pass for this one's.
            ASSERT_EQ(player->ClearPendingRequest(), kGOk);
            ASSERT_EQ(player->SetFlag("%memory%", c.memory ? 1 : 0), kGOk);
            // Empty until the hook has made its choice, so it also keeps the hook from choosing
            // twice.
            std::optional<size_t> rows;
            bool postedBeforeFade = false;
            EveryFrame(FrameLimit("the system menu never closed after its choice"), [&] {
                AvgCommonMenu* menu = FindChild<AvgCommonMenu>(Root());
                if (!menu) return;
                // The request has to be there while the menu is still fading out, not only once it
                // has gone.
                if (menu->GetCommand() == "close" && player->GetPendingRequest()) postedBeforeFade = true;
                if (rows || !menu->GetCommand().empty()) return;
                std::vector<GLibBasicButton*> buttons = ChildrenOf<GLibBasicButton>(menu);
                // The order of the children need not be the order on the screen, and the rows are
                // counted from the top.
                std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->GetPos().y < b->GetPos().y; });
                rows = buttons.size();
                if (c.row < 0) {
                    Key(win::VK_ESCAPE);
                } else {
                    const GPoint p = CentreOf(buttons[size_t(c.row)]);
                    ClickAt(p.x, p.y);
                }
            });
            h.MoveMouse(300, 200);
            Step(2);
            if (c.menu == Menu::kPointer) RunSystemMenu(player.Get());
            else RunToolbarSystemMenu(player.Get());
            // If the hook never got to choose, rows is empty and equals no number.
            EXPECT_EQ(rows, c.rows);
            const char* pending = player->GetPendingRequest();
            // Two null pointers count as equal here, so a null request asks for nothing to be
            // pending.
            EXPECT_STREQ(pending, c.request);
            if (c.request) {
                EXPECT_TRUE(postedBeforeFade);
            }
            // The menu has gone by the next frame.
            Step();
            EXPECT_EQ(FindChild<AvgCommonMenu>(Root()), nullptr);
        }
        ASSERT_EQ(player->Uninit(), kGOk);
    });
}

TEST_F(GameUiTest, TheSystemMenusStandAtThePointerOnTheScreenOrNextToTheToolbar) {
    struct Place {
        const char* name;
        Menu menu;
        GPoint pointer;
        const char* toolbar;
        // Worked out from the size the menu turned out to have, so the test does not fix that
        // size.
        std::function<GPoint(const GSize&)> expected;
    };
    // A menu opened at 790, 590 would run off the 800 by 600 screen, so it is moved back until its
    // far corner is at 800, 600. Next to the toolbar it starts at 44 from the top, or ends at 600
    // - 44 = 556.
    const Place places[] = {
        {"at the pointer", Menu::kPointer, {10, 10}, "bottom", [](const GSize&) { return GPoint{10, 10}; }},
        {"kept on the screen", Menu::kPointer, {790, 590}, "bottom",
         [](const GSize& s) { return GPoint{800 - s.width, 600 - s.height}; }},
        {"above a toolbar at the bottom", Menu::kToolbar, {10, 10}, "bottom",
         [](const GSize& s) { return GPoint{0, 556 - s.height}; }},
        {"below a toolbar at the top", Menu::kToolbar, {10, 10}, "top", [](const GSize&) { return GPoint{0, 44}; }},
    };
    Play([&] {
        ref_ptr<GLibScenario> player = NewPlayer();
        for (const Place& p : places) {
            SCOPED_TRACE(p.name);
            ASSERT_EQ(player->GetGlobalCDB()->GetStringData("/config/screen/toolbar_position")->SetString(p.toolbar),
                      kGOk);
            GVector3 pos{};
            GSize size;
            EveryFrame(FrameLimit("the system menu never closed after its choice"), [&] {
                AvgCommonMenu* menu = FindChild<AvgCommonMenu>(Root());
                // The choice below is made directly and not by a click, so the hook also waits
                // until the menu takes input.
                if (!menu || !menu->GetCommand().empty() || menu->IsInputLocked()) return;
                pos = menu->GetPos();
                size = menu->GetSize();
                // No item has this index; it closes the menu without choosing one.
                menu->SetSelected(99);
            });
            h.MoveMouse(p.pointer.x, p.pointer.y);
            Step(2);
            if (p.menu == Menu::kPointer) RunSystemMenu(player.Get());
            else RunToolbarSystemMenu(player.Get());
            const GPoint expected = p.expected(size);
            EXPECT_EQ(int32_t(pos.x), expected.x);
            EXPECT_EQ(int32_t(pos.y), expected.y);
        }
        ASSERT_EQ(player->Uninit(), kGOk);
    });
}

TEST_F(GameUiTest, EndingTheGameFromTheSystemMenuClosesTheMainWindowAndTheApplicationQuits) {
    bool returned = false;
    Play([&] {
        ref_ptr<GLibScenario> player = NewPlayer();
        EveryFrame(FrameLimit("the system menu's end of the game never quit"), [&] {
            AvgCommonMenu* menu = FindChild<AvgCommonMenu>(Root());
            // Sets the choice once: after that the selection is no longer kNone.
            if (menu && menu->GetCommand().empty() && menu->GetSelected() == AvgCommonMenu::kNone) menu->SetSelected(5);
        });
        // The quit ends the application's run from inside the menu's wait.
        try {
            // The quit leaves this call by an exception, so the line after it must not be reached.
            RunSystemMenu(player.Get());
            returned = true;
        } catch (...) {
            // The exception skips the rest of the body, so the player is closed here, and the same
            // exception is then passed on to end the run.
            ASSERT_EQ(player->Uninit(), kGOk);
            throw;
        }
    });
    EXPECT_FALSE(returned);
    EXPECT_FALSE(h.app->IsRunning());
}

}  // namespace
}  // namespace game_ui_test
