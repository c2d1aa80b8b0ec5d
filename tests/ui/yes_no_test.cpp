// The yes/no dialog answered by mouse and keys, and cancelled.
#include <gtest/gtest.h>

#include <algorithm>

#include "ui/dialogs/ask_yes_no.h"
#include "ui/dialogs/avg_common_yes_no.h"
#include "tests/game/game_ui_fixture.h"

namespace game_ui_test {
namespace {

using Act = std::function<void(GameUiTest&, AvgCommonYesNo&)>;

// The Yes and the No button: Yes stands on the left.
std::pair<GLibSprite*, GLibSprite*> Buttons(AvgCommonYesNo& dialog) {
    std::vector<GLibBasicButton*> buttons = GameUiTest::ChildrenOf<GLibBasicButton>(&dialog);
    EXPECT_EQ(buttons.size(), 2u);
    // Sorting by position makes the pair independent of the order in which the dialog added its
    // children.
    std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->GetPos().x < b->GetPos().x; });
    return {buttons[0], buttons[1]};
}

// Queues the keys one after another and returns at once; the frames that follow deliver them. Each
// key is held for 20 ms and the next starts 40 ms after the last: Left at 0 and 20, then Enter at
// 40 and 60.
void Keys(GameUiTest& t, std::initializer_list<uint8_t> keys) {
    uint32_t at = t.h.Now();
    for (const uint8_t vk : keys) {
        t.h.Key(vk, true, at);
        t.h.Key(vk, false, at + 20);
        at += 40;
    }
}

// One way of answering, in up to two steps, and the result AskYesNo must return. A null
// whileOpening means that nothing happens during the fade.
struct Case {
    const char* name;
    Act whileOpening;  // once, in the first frame of the opening fade
    Act onceWaiting;   // once, when the opening has ended
    bool answer;
};

TEST_F(GameUiTest, TheYesNoDialogIsAnsweredByMouseAndKeysAndCancelledByEscapeOrTheRightButton) {
    const Case cases[] = {
        {"a click on Yes", nullptr,
         [](GameUiTest& t, AvgCommonYesNo& d) {
             const GPoint p = CentreOf(Buttons(d).first);
             t.ClickAt(p.x, p.y);
         },
         true},
        {"a click on No", nullptr,
         [](GameUiTest& t, AvgCommonYesNo& d) {
             const GPoint p = CentreOf(Buttons(d).second);
             t.ClickAt(p.x, p.y);
         },
         false},
        {"Enter on the default button No", nullptr, [](GameUiTest& t, AvgCommonYesNo&) { Keys(t, {win::VK_RETURN}); },
         false},
        {"Left to Yes, then Enter", nullptr,
         [](GameUiTest& t, AvgCommonYesNo&) { Keys(t, {win::VK_LEFT, win::VK_RETURN}); }, true},
        {"Escape while Yes holds the focus", nullptr,
         [](GameUiTest& t, AvgCommonYesNo&) { Keys(t, {win::VK_LEFT, win::VK_ESCAPE}); }, false},
        {"a right click", nullptr, [](GameUiTest& t, AvgCommonYesNo&) { t.ClickAt(5, 5, platform::InputEvent::kRight); },
         false},
        // Any state of the cancel action counts, not only its press: Escape pressed during
        // the opening fade and still held when the dialog waits answers No.
        {"Escape held down from the opening",
         [](GameUiTest& t, AvgCommonYesNo&) { t.h.Key(win::VK_ESCAPE, true, t.h.Now()); },
         [](GameUiTest& t, AvgCommonYesNo&) {
             // Left moves the focus to Yes while Escape is still down. If a held Escape did not
             // count, the Enter at 540 would then choose Yes and the answer would be true.
             t.h.Key(win::VK_LEFT, true, t.h.Now());
             t.h.Key(win::VK_LEFT, false, t.h.Now() + 20);
             // The release comes long after the dialog began to wait, so Escape is held throughout
             // the frames in which it must be noticed.
             t.h.Key(win::VK_ESCAPE, false, t.h.Now() + 500);
             // Too late: the dialog has answered.
             t.h.Key(win::VK_RETURN, true, t.h.Now() + 540);
             t.h.Key(win::VK_RETURN, false, t.h.Now() + 560);
         },
         false},
    };
    Play([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            bool opened = false, waited = false;
            // AskYesNo blocks until there is an answer, so this callback, registered first, does
            // all the acting.
            EveryFrame(FrameLimit("the yes/no dialog never answered"), [&] {
                AvgCommonYesNo* dialog = FindChild<AvgCommonYesNo>(Root());
                if (!dialog || !dialog->IsVisible()) return;
                // The two flags make each step run once per case, although the dialog stays in
                // each phase for many frames.
                if (!opened && dialog->GetCommand() == "open") {
                    opened = true;
                    if (c.whileOpening) c.whileOpening(*this, *dialog);
                }
                // An empty command alone is not enough: the answer must also be open, so that no
                // input is sent to a dialog that has already decided.
                if (!waited && dialog->GetCommand().empty() && dialog->GetAnswer() == AvgCommonYesNo::kUndecided) {
                    waited = true;
                    c.onceWaiting(*this, *dialog);
                }
            });
            EXPECT_EQ(AskYesNo("Quit?", AvgCommonYesNo::kNo, 100000, nullptr), c.answer);
            // Many cases expect false, so this makes sure that the answer followed the case's own
            // input and did not come before the dialog ever waited.
            EXPECT_TRUE(waited);
            // The dialog has gone.
            Step();
            EXPECT_EQ(FindChild<AvgCommonYesNo>(Root()), nullptr);
        }
    });
}

TEST_F(GameUiTest, TheYesNoDialogWidensToALongQuestionAndStaysCentred) {
    Play([&] {
        // The short question fits the dialog's picture; the one of 120 letters must make it wider.
        for (const std::string& question : {std::string("Save?"), std::string(120, 'W')}) {
            SCOPED_TRACE(question);
            GSize size;
            GVector3 pos;
            EveryFrame(FrameLimit("the yes/no dialog never answered Escape"), [&] {
                AvgCommonYesNo* dialog = FindChild<AvgCommonYesNo>(Root());
                if (!dialog || dialog->GetCommand() != "" || dialog->GetAnswer() != AvgCommonYesNo::kUndecided ||
                    !dialog->IsVisible())
                    return;
                // The dialog no longer exists after AskYesNo, so its size and place are copied out
                // before Escape is queued.
                size = dialog->GetSize();
                pos = dialog->GetPos();
                Keys(*this, {win::VK_ESCAPE});
            });
            // The answer is of no interest here; the call only has to show the dialog and return.
            AskYesNo(question.c_str(), AvgCommonYesNo::kNo, 100000, nullptr);
            // The picture's width, or the text's with the margins around the text area.
            EXPECT_GE(size.width, 380);
            if (question.size() > 10) {
                EXPECT_GT(size.width, 380);
            }
            // Here the remaining space is halved, not the size: a width of 381 gives (800 - 381) /
            // 2 = 209, rounded down.
            EXPECT_EQ(int32_t(pos.x), (800 - size.width) / 2);
            EXPECT_EQ(int32_t(pos.y), (600 - size.height) / 2);
        }
    });
}

}  // namespace
}  // namespace game_ui_test
