// Without their interface pictures the dialogs, menus and lists still work: every
// picture and layer rectangle that is missing is reported, and nothing crashes.
#include <gtest/gtest.h>

#include "foundation/error_report.h"
#include "foundation/debug_channel.h"
#include "foundation/glib_factory.h"
#include "ui/dialogs/ask_yes_no.h"
#include "ui/dialogs/avg_common_yes_no.h"
#include "ui/dialogs/show_message_box.h"
#include "ui/lists/avg_list.h"
#include "ui/menus/avg_common_menu.h"
#include "ui/menus/avg_common_menu2.h"
#include "ui/numbers/number_sprite.h"
#include "ui/parts/pattern_button.h"
#include "tests/game/game_ui_fixture.h"

namespace game_ui_test {
namespace {

// Runs each dialog, both menus, a list and a number sprite with the fixture's pictures switched
// off, then looks at what was reported. Standard error is captured around the whole run, with the
// system log echoed into it, so the log can be searched afterwards. The second test covers a
// smaller absence, a button without a picture or a tip.
TEST_F(GameUiTest, WithoutTheirPicturesTheDialogsMenusAndListsStillWorkAndReportWhatIsMissing) {
    withPictures_ = false;
    // The system log's lines, echoed to standard error.
    GetSystemLog().echo = true;
    SetDebugChannelOpen(true);  // the lines go to the debug channel
    // Capturing starts before Play so that reports from the very first picture lookups are
    // included.
    testing::internal::CaptureStderr();
    Play([&] {
        // The display time of 50 closes the box without a click, even in the mode that has an OK
        // button.
        ShowMessageBox("Saved.", 1, 50, 300, nullptr);
        EveryFrame(FrameLimit("the yes/no dialog without its pictures never answered No"), [&] {
            AvgCommonYesNo* dialog = FindChild<AvgCommonYesNo>(Root());
            // Answering through the dialog itself needs no screen position, so it does not depend
            // on how large a button without a picture is.
            if (dialog && dialog->GetCommand().empty()) dialog->PressNo();
        });
        EXPECT_FALSE(AskYesNo("Quit?", 0, 100000, nullptr));
        // The plain and the scrolling menu go through the same steps by way of their common base.
        for (ref_ptr<AvgCommonMenu> menu : {ref_ptr<AvgCommonMenu>(new AvgCommonMenu),
                                            ref_ptr<AvgCommonMenu>(new AvgCommonMenu2(2))}) {
            for (int32_t id = 0; id < 3; ++id) menu->AddItem(id, "Item");
            ASSERT_EQ(Root()->AddChild(menu.Get(), 1000), kGOk);
            menu->Layout();
            // The choice is made directly, without the "open" command, and must still stand after
            // three frames.
            menu->SetSelected(1);
            Step(3);
            EXPECT_EQ(menu->GetSelected(), 1);
            ASSERT_EQ(menu->Detach(), kGOk);
        }
        ref_ptr<AvgList> list(new AvgList(nullptr, 1));
        // Null is accepted for all three frame pictures, and below for an item's picture; both
        // calls still return kGOk.
        ASSERT_EQ(list->SetSelectParts(nullptr, nullptr, nullptr), kGOk);
        ASSERT_EQ(list->AddItem(1, nullptr), kGOk);
        ASSERT_EQ(list->SetConfirm(1), kGOk);
        ASSERT_EQ(Root()->AddChild(list.Get(), 10), kGOk);
        ref_ptr<IGFactory> factory(new GLibFactory2<DigitSprite, SimpleDigitSprite>);
        ref_ptr<NumberSprite> number(new NumberSprite(factory.Get(), "pic/none.pgx", 0, 0));
        number->SetValue(42, false);
        ASSERT_EQ(Root()->AddChild(number.Get(), 10), kGOk);
        Step(2);
        ASSERT_EQ(list->Detach(), kGOk);
        ASSERT_EQ(number->Detach(), kGOk);
    });
    const std::string log = testing::internal::GetCapturedStderr();
    // These switches outlive the test, so they are put back for later tests in the same process. A
    // failed ASSERT inside the lambda leaves only the lambda, so this still runs.
    SetDebugChannelOpen(false);
    GetSystemLog().echo = false;
    // Reports are expected in two places: the harness's list of boxes and the captured log.
    EXPECT_FALSE(h.boxes.empty());
    EXPECT_NE(log.find("no layer rectangle %text 0"), std::string::npos);
}

TEST_F(GameUiTest, APatternButtonWithAnEmptyTipAnswersNoTip) {
    Play([&] {
        ref_ptr<PatternButton> button(new PatternButton(nullptr, 0, kButtonPush, false));
        EXPECT_EQ(button->GetTip(0), nullptr);
        ASSERT_EQ(button->SetTip("Save"), kGOk);
        EXPECT_STREQ(button->GetTip(0), "Save");
        // Null removes the tip "Save" set above, and the empty string then leaves the button
        // without one.
        for (const char* empty : {static_cast<const char*>(nullptr), ""}) {
            ASSERT_EQ(button->SetTip(empty), kGOk);
            EXPECT_EQ(button->GetTip(0), nullptr);
        }
    });
}

}  // namespace
}  // namespace game_ui_test
