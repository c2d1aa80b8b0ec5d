// The save and load screen driven by mouse and keys: saving into slot 3 with its
// confirmation and over it with the overwrite confirmation, loading, the opening page,
// the page buttons, and a save that fails.
#include "screens/save/avg_save_load_screen.h"

#include <gtest/gtest.h>

#include <functional>

#include "foundation/cdb_data.h"
#include "ui/dialogs/avg_common_msg_box.h"
#include "ui/dialogs/avg_common_yes_no.h"
#include "ui/parts/pattern_button.h"
#include "scenario/cdb_read.h"
#include "scene/transitions/scene_fades.h"
#include "screens/save/avg_save_data_list.h"
#include "screens/save/save_data_preview.h"
#include "tests/screens/save_screen_fixture.h"

namespace save_screen_test {
namespace {

namespace fs = std::filesystem;

// Scripts player input against the real save and load screen and checks what it leaves behind:
// files, the last used slot, the pending load and the pages shown. RunScreen installs a per-frame
// callback, then blocks in the screen's Run while that callback polls the current action's
// condition and performs it once. Conditions look the sprites up afresh from the root each time,
// and actions post mouse or key events that the screen handles in later frames. A script has to
// end by closing the screen or by choosing a load, or Run would not return before the frame limit.
constexpr const char* kLastSave = "/tarvenqol/system/lastsave";
constexpr int kStallFrames = 3000;

// One scripted action, taken in the first frame in which its condition holds.
struct Action {
    // Polled once a frame until it holds, so a condition may count frames through its own side
    // effects.
    std::function<bool()> ready;
    std::function<void()> act;
};

class SaveLoadScreenTest : public SaveScreenTest {
public:
    // Runs the screen with the actions in order; every action must have been taken.
    bool RunScreen(int32_t mode, std::vector<Action> actions) {
        // Index of the action being waited for. The callback and the limit's message both hold it
        // by reference, so both see it advance.
        size_t next = 0;
        const FrameLimit limit(
            [&] {
                // The text is built by a callable because it depends on how far the script got.
                // Indexes count from zero: "action 2" is the third one, and the other text means
                // that all were taken and the screen stayed open.
                return next < actions.size() ? "the save and load screen never got past action " + std::to_string(next)
                                             : std::string("the save and load screen never closed");
            },
            kStallFrames);
        EveryFrame(limit, [&] {
            // At most one action runs a frame, so the next condition is first tested a frame
            // later, after the screen could react.
            if (next < actions.size() && actions[next].ready()) actions[next++].act();
        });
        const bool result = AVGSaveLoadScreen(player.Get()).Run(mode);
        // The callback refers to locals of this function and has to be removed before they go out
        // of scope.
        EveryFrame(nullptr);
        // Catches a screen that closed early: the remaining actions never ran, and the result of
        // Run alone would not show it.
        EXPECT_EQ(next, actions.size());
        return result;
    }

    // The screen's picture, whose children are its buttons and lists; null when it is not shown.
    GLibSprite* Screen() {
        // The screen is recognised by its contents: the first child of the root that has a save
        // list among its own children.
        for (GLibSprite* sprite : ChildrenOf<GLibSprite>(Root()))
            if (!ChildrenOf<AVGSaveDataList>(sprite).empty()) return sprite;
        return nullptr;
    }
    AVGSaveDataList* ShownList() {
        GLibSprite* screen = Screen();
        if (!screen) return nullptr;
        // The screen can hold several lists; the visible one belongs to the page shown.
        for (AVGSaveDataList* list : ChildrenOf<AVGSaveDataList>(screen))
            if (list->IsVisible()) return list;
        return nullptr;
    }
    // The page buttons in page order (the close button comes after them).
    std::vector<PatternButton*> PageButtons() {
        std::vector<PatternButton*> buttons = ChildrenOf<PatternButton>(Screen());
        // Drops the close button, the last in child order. Call this only while the screen is
        // shown, since there must be a button to remove.
        buttons.pop_back();
        return buttons;
    }
    // Zero-based page whose button is on, or -1 when none is. The load screen has the history at 5
    // and the automatic saves at 6.
    int32_t ShownPage() {
        const std::vector<PatternButton*> buttons = PageButtons();
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->IsOn()) return int32_t(i);
        return -1;
    }
    AvgCommonYesNo* OpenDialog() {
        AvgCommonYesNo* dialog = FindChild<AvgCommonYesNo>(Root());
        // A dialog that already holds a command has been answered and no longer counts as open,
        // even if its sprite is still there. This keeps a script from answering the same question
        // twice.
        return dialog && dialog->IsVisible() && dialog->GetCommand().empty() ? dialog : nullptr;
    }

    // Conditions.
    // A page of slots shown with nothing over it: the screen takes keys again.
    std::function<bool()> SlotsShown() {
        // Eight entries mean that the page has finished filling. A history page with fewer saves
        // never meets this, so the tests wait for those pages in other ways. Even an answered
        // dialog still attached to the root holds the condition back.
        return [this] {
            AVGSaveDataList* list = ShownList();
            return list && list->GetCount() == 8 && !IsSceneFading() && !FindChild<AvgCommonYesNo>(Root()) &&
                   !FindChild<AvgCommonMsgBox>(Root());
        };
    }
    std::function<bool()> DialogShown() {
        return [this] { return OpenDialog() != nullptr; };
    }
    // Actions.
    std::function<void()> ClickSlot(int32_t n) {
        // The place is worked out when the action runs, not when the script is written down.
        return [this, n] {
            const GPoint at = SlotCentre(n);
            ClickAt(at.x, at.y);
        };
    }
    std::function<void()> Keys(std::initializer_list<uint8_t> keys) {
        std::vector<uint8_t> list(keys);
        // All events are queued at once with staggered times: each key is held 20 ms and the next
        // starts 40 ms after the one before. Left and Return at time t give t, t+20, t+40 and
        // t+60.
        return [this, list] {
            uint32_t at = h.Now();
            for (const uint8_t vk : list) {
                h.Key(vk, true, at);
                h.Key(vk, false, at + 20);
                at += 40;
            }
        };
    }
    // Return alone answers No, so Yes needs the move to the left first.
    std::function<void()> AnswerYes() { return Keys({win::VK_LEFT, win::VK_RETURN}); }
    std::function<void()> AnswerNo() { return Keys({win::VK_RETURN}); }
    std::function<void()> CloseScreen() { return Keys({win::VK_ESCAPE}); }

    int32_t LastSave() { return FindCDBLong(player->GetGlobalCDB(), kLastSave); }
    // ASSERT_EQ leaves only this helper when it fails; the calling test goes on.
    void SetLastSave(int32_t slot) { ASSERT_EQ(player->GetGlobalCDB()->GetLongData(kLastSave)->SetValue(slot), kGOk); }
    std::string SavedPageText(const std::string& path) {
        ref_ptr<IGCDBNode> state;
        // Returns a text no test expects instead of failing here, so the caller's comparison
        // reports the unreadable file.
        if (GFailed(player->ReadSaveStateFromFile(path.c_str(), nullptr, &state))) return "(unreadable)";
        return FindCDBString(state.Get(), "page/text/text");
    }
    void SetPageText(const char* text) {
        ASSERT_EQ(player->GetPageNode()->GetStringData("text/text")->SetString(text), kGOk);
        // Taken after the text is set, so that the snapshot includes the new page.
        ASSERT_EQ(player->Snapshot(), kGOk);
    }
};

TEST_F(SaveLoadScreenTest, SavingIntoSlotThreeAsksFirstAndOverwritingAsksAgain) {
    Play([&] {
        SetUpScreen();
        // Polls for the file's existence. That tells a first save is done, but not an overwrite,
        // where the file is there from the start.
        const auto saved = [](const char* path) { return [path] { return fs::exists(path); }; };
        // Two saves in one visit: slot 3, then slot 4.
        EXPECT_TRUE(RunScreen(AVGSaveLoadScreen::kSave, {{SlotsShown(), ClickSlot(3)},
                                                         {DialogShown(), AnswerYes()},
                                                         {saved("save/data003.sav"), ClickSlot(4)},
                                                         {DialogShown(), AnswerYes()},
                                                         {saved("save/data004.sav"), CloseScreen()}}));
        EXPECT_EQ(SavedPageText("save/data003.sav"), "page one");
        EXPECT_EQ(LastSave(), 4);
        EXPECT_EQ(RotatingSaves(), 1u) << "one history save a visit";

        // Over slot 3: No keeps it, Yes replaces it.
        SetPageText("page two");
        // The new page text makes the overwritten file differ, so a change from these bytes is the
        // sign that the second save has been written.
        const std::vector<uint8_t> before = ReadBytes("save/data003.sav");
        bool keptAfterNo = false;
        EXPECT_TRUE(RunScreen(AVGSaveLoadScreen::kSave,
                              {{SlotsShown(), ClickSlot(3)},
                               {DialogShown(), AnswerNo()},
                               {SlotsShown(), [&] {
                                    // Compared in the middle of the script, because the Yes that
                                    // follows replaces the file.
                                    keptAfterNo = ReadBytes("save/data003.sav") == before;
                                    ClickSlot(3)();
                                }},
                               {DialogShown(), AnswerYes()},
                               {[&] { return ReadBytes("save/data003.sav") != before && SlotsShown()(); }, CloseScreen()}}));
        EXPECT_TRUE(keptAfterNo);
        EXPECT_EQ(SavedPageText("save/data003.sav"), "page two");
        // Back from 4 to 3: the value follows the latest save, not the highest slot.
        EXPECT_EQ(LastSave(), 3);
        EXPECT_EQ(RotatingSaves(), 2u);
    });
}

TEST_F(SaveLoadScreenTest, LoadingSlotThreeMakesItThePendingLoadAndADamagedSlotCannotBeChosen) {
    Play([&] {
        SetUpScreen();
        WriteSave("save/data003.sav", nullptr, "Chapter three", 0);
        WriteBytes("save/data002.sav", {'d', 'a', 'm', 'a', 'g', 'e', 'd'});
        SetLastSave(3);
        // Counts the frames without a question after the click on the damaged slot. Slot 3 is
        // clicked on the 31st; had a question opened and stayed, the count would stop and the
        // script would stall.
        int framesWithoutDialog = 0;
        // Choosing a load ends the screen by itself, so the script has no closing action, and Run
        // returns false where a plain close returns true.
        EXPECT_FALSE(RunScreen(AVGSaveLoadScreen::kLoad,
                               {{SlotsShown(), ClickSlot(2)},
                                {[&] { return !OpenDialog() && ++framesWithoutDialog > 30; }, ClickSlot(3)},
                                {DialogShown(), AnswerYes()}}));
        ref_ptr<IGStream> pending;
        ASSERT_EQ(player->GetPendingLoad(pending), kGOk);
        // The screen only leaves the load pending; the saved page comes back when its stream is
        // loaded here.
        ASSERT_EQ(player->LoadFromStream(pending.Get()), kGOk);
        EXPECT_EQ(FindCDBString(player->GetPageNode(), "text/text"), "saved page");
        EXPECT_EQ(Screen(), nullptr) << "the screen has gone";
    });
}

// The cancel action answers the question No and does nothing more: the screen under it
// stays, however long the key or the button is held.
TEST_F(SaveLoadScreenTest, OneCancelClosesOnlyTheQuestion) {
    const struct {
        bool rightButton;  // else Escape
        uint32_t holdMs;
    } cases[] = {{false, 20}, {false, 1500}, {true, 20}, {true, 1500}};
    Play([&] {
        SetUpScreen();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.rightButton ? "right button " : "Escape ") + std::to_string(c.holdMs));
            // Zero until the button or key has been pressed, which keeps the last condition from
            // holding too early.
            uint32_t letGo = 0;
            const auto press = [&](bool down, uint32_t at) {
                if (c.rightButton) h.Button(platform::InputEvent::kRight, down, at);
                else h.Key(win::VK_ESCAPE, down, at);
            };
            EXPECT_TRUE(RunScreen(AVGSaveLoadScreen::kSave,
                                  {{SlotsShown(), ClickSlot(3)},
                                   {DialogShown(),
                                    [&] {
                                        // Press and release are queued together, the release with
                                        // a later time. With a hold of 1500 ms the script closes
                                        // the screen only after 1700 ms, so a cancel that reached
                                        // the screen during the hold would end it with an action
                                        // left over.
                                        letGo = h.Now() + c.holdMs;
                                        press(true, h.Now());
                                        press(false, letGo);
                                    }},
                                   // Well after it came up the screen still waits.
                                   {[&] { return letGo && h.Now() > letGo + 200 && SlotsShown()(); }, CloseScreen()}}));
            EXPECT_FALSE(fs::exists("save/data003.sav"));
        }
    });
}

TEST_F(SaveLoadScreenTest, TheScreenOpensOnThePageOfTheLastSaveAndSwitchesByItsButtons) {
    struct Case {
        int32_t lastSave;
        int32_t page;
    };
    Play([&] {
        SetUpScreen();
        WriteSave("save/h1.sav", "history", "older", 0);
        WriteSave("save/h2.sav", "history", "newer", 10);
        // Five pages of eight slots: slot 17 is on page (17 - 1) / 8 = 2 and slot 40 on page 39 /
        // 8 = 4. Zero, negative numbers and anything above 40 open the first page.
        for (const Case c : {Case{0, 0}, Case{17, 2}, Case{40, 4}, Case{41, 0}, Case{-3, 0}, Case{0x7FFFFFFF, 0}}) {
            SCOPED_TRACE(c.lastSave);
            SetLastSave(c.lastSave);
            int32_t opened = -1;
            EXPECT_TRUE(RunScreen(AVGSaveLoadScreen::kSave, {{SlotsShown(), [&] {
                                                                  opened = ShownPage();
                                                                  // Saving offers the numbered pages only; the load
                                                                  // screen adds two more, for seven.
                                                                  EXPECT_EQ(PageButtons().size(), 5u);
                                                                  CloseScreen()();
                                                              }}}));
            EXPECT_EQ(opened, c.page);
        }
        // The history page of the load screen, newest first, then back to page 1; the
        // shown page's button cannot be pressed again.
        SetLastSave(0);
        // The button is looked up when the action runs, because it exists only while the screen is
        // open.
        const auto press = [this](int32_t page) {
            return [this, page] {
                const GPoint at = CentreOf(PageButtons()[size_t(page)]);
                ClickAt(at.x, at.y);
            };
        };
        const auto onPage = [this](int32_t page) { return [this, page] { return ShownPage() == page && !IsSceneFading(); }; };
        std::string newest;
        int waited = 0;
        EXPECT_TRUE(RunScreen(AVGSaveLoadScreen::kLoad,
                              {{SlotsShown(), press(5)},
                               {[&] { return onPage(5)() && ShownList()->GetCount() == 2; },
                                [&] {
                                    EXPECT_EQ(PageButtons().size(), 7u);
                                    // The script selects nothing itself, so this is the entry the
                                    // screen chose on opening the page.
                                    newest = FindCDBString(ShownList()->GetSelectedEntry()->info.Get(), "/chaptor/title");
                                    press(5)();
                                }},
                               {[&] { return ++waited > 30; }, [&] {
                                    // Page 5 was pressed a second time and 31 frames have passed:
                                    // it is still the shown page.
                                    EXPECT_EQ(ShownPage(), 5);
                                    press(0)();
                                }},
                               // Its button is on before the page's fade has begun.
                               {[&] { return onPage(0)() && SlotsShown()(); }, CloseScreen()}}));
        EXPECT_EQ(newest, "newer");
    });
}

TEST_F(SaveLoadScreenTest, APageWithNoEntryShowsAnEmptyPreview) {
    Play([&] {
        SetUpScreen();
        WriteSave("save/data001.sav", nullptr, "slot one", 0);
        const auto previewParts = [this] {
            std::vector<SaveDataPreview*> previews = ChildrenOf<SaveDataPreview>(Screen());
            return previews.empty() ? size_t(0) : ChildrenOf<GLibSprite>(previews.front()).size();
        };
        // Each starts at the opposite of its expected result, so a value that was never measured
        // fails the test.
        size_t onSlots = 0, onHistory = 1, onAutomatic = 1;
        int waited = 0;
        const auto press = [this](int32_t page) {
            return [this, page] {
                const GPoint at = CentreOf(PageButtons()[size_t(page)]);
                ClickAt(at.x, at.y);
            };
        };
        const auto settled = [&](int32_t page) {
            // The counter is shared and grows only while the page is shown without a fade, so each
            // wait takes ten such frames: up to 10, then 20, then 30. The page number is copied
            // because the parameter is gone once the outer call returns.
            return [&, page] { return ShownPage() == page && !IsSceneFading() && ++waited % 10 == 0; };
        };
        EXPECT_TRUE(RunScreen(AVGSaveLoadScreen::kLoad,
                              {{SlotsShown(), [&] { waited = 0; }},
                               {settled(0), [&] {
                                    onSlots = previewParts();
                                    press(5)();
                                }},
                               {settled(5), [&] {
                                    onHistory = previewParts();
                                    press(6)();
                                }},
                               {settled(6), [&] {
                                    onAutomatic = previewParts();
                                    CloseScreen()();
                                }}}));
        EXPECT_GT(onSlots, 0u) << "slot 1 is previewed";
        EXPECT_EQ(onHistory, 0u);
        EXPECT_EQ(onAutomatic, 0u);
    });
}

TEST_F(SaveLoadScreenTest, ASaveThatFailsKeepsTheSlotAndIsReported) {
    Play([&] {
        SetUpScreen();
        // A folder where the slot's file would go: the new save cannot replace it.
        fs::create_directories("save/data003.sav/inside");
        bool reported = false;
        // No key answers the message box: the script only notes it, then waits until it has gone
        // and the slots are back.
        EXPECT_TRUE(RunScreen(AVGSaveLoadScreen::kSave,
                              {{SlotsShown(), ClickSlot(3)},
                               {DialogShown(), AnswerYes()},
                               {[&] { return FindChild<AvgCommonMsgBox>(Root()) != nullptr; }, [&] { reported = true; }},
                               {SlotsShown(), CloseScreen()}}));
        EXPECT_TRUE(reported);
        EXPECT_TRUE(fs::is_directory("save/data003.sav/inside"));
        // A failed save must not become the last save, nor leave a history save behind.
        EXPECT_EQ(LastSave(), 0);
        EXPECT_EQ(RotatingSaves(), 0u);
    });
}

}  // namespace
}  // namespace save_screen_test
