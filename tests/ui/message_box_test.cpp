// The message box: how it closes, where it stands, its frame, and the player's requests
// dispatched while it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/cdb_node.h"
#include "ui/dialogs/avg_common_msg_box.h"
#include "ui/dialogs/show_message_box.h"
#include "tests/game/game_ui_fixture.h"
#include "scenario/glib_scenario.h"
#include "scene/text/glib_text_sprite.h"

namespace game_ui_test {
namespace {

// The tests run the box inside a nested loop: ShowMessageBox returns only once the box has closed,
// so all input and checks during its life come from an EveryFrame callback registered beforehand.
// The callback finds the box under Root() and reads its phase from GetCommand(): "open" while it
// fades in, empty while it waits. Values seen there are kept in locals of the test and compared
// after the call returns. Elapsed time is measured on the harness clock h.Now(), which also dates
// the queued key events.
struct Case {
    const char* name;
    int32_t mode;
    int32_t displayTime;
    bool keyWhileOpening;  // a key pressed during the opening fade does not count
    bool keyWhileShown;
    bool clickOk;
    uint32_t shortest, longest;  // how long the box stays, fades included
};

TEST_F(GameUiTest, AMessageBoxClosesByItsTimeAKeyOrItsOkButton) {
    const Case cases[] = {
        {"a key closes a plain box", 0, 0, true, true, false, 500, 700},
        {"the time closes it", 0, 400, false, false, false, 900, 1000},
        {"a key closes it before its time", 0, 4000, false, true, false, 500, 700},
        {"a key does not close a box with OK, the button does", 1, 0, false, true, true, 700, 900},
    };
    Play([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            bool opened = false;
            uint32_t shownAt = 0;
            // This has to be registered before ShowMessageBox, which does not hand control back
            // until the box is gone.
            EveryFrame(FrameLimit("the message box never closed"), [&] {
                AvgCommonMsgBox* box = FindChild<AvgCommonMsgBox>(Root());
                if (!box) return;
                // The flag limits the opening key to one press, although the command stays "open"
                // over several frames.
                if (!opened && box->GetCommand() == "open") {
                    opened = true;
                    if (c.keyWhileOpening) Key(win::VK_SPACE);
                }
                // Zero means not yet shown, so this runs once, in the first frame with no command
                // left. That frame is the origin of the input times below.
                if (shownAt == 0 && box->GetCommand().empty()) {
                    shownAt = h.Now();
                    if (c.keyWhileShown) {
                        // Both events are queued for later times: a press 100 ms after the box is
                        // ready and its release 20 ms after that. In the case with a display time
                        // of 4000, an ignored key would push the total far past the limit of 700.
                        h.Key(win::VK_SPACE, true, h.Now() + 100);
                        h.Key(win::VK_SPACE, false, h.Now() + 120);
                    }
                }
                // The exact comparison gives a single click, in the frame that falls on shownAt +
                // 300. With an OK button the key at 100 ms comes first, so a box that obeyed the
                // key would begin closing 200 ms too early for the lower bound of 700.
                if (c.clickOk && shownAt && h.Now() == shownAt + 300) {
                    const GPoint p = CentreOf(FindChild<GLibBasicButton>(box));
                    ClickAt(p.x, p.y);
                }
            });
            const uint32_t start = h.Now();
            ShowMessageBox("Saved.", c.mode, c.displayTime, 300, nullptr);
            const uint32_t took = h.Now() - start;
            EXPECT_GE(took, c.shortest);
            EXPECT_LE(took, c.longest);
        }
    });
}

// Notes each request that it is asked to dispatch.
class DispatchCountingPlayer : public GLibScenario {
public:
    // The pending name is copied before the base class runs, because the base call may use the
    // request up.
    GLIB_SC_SEQ_RESULT DispatchRequest() override {
        if (const char* pending = GetPendingRequest()) dispatched.push_back(pending);
        return GLibScenario::DispatchRequest();
    }
    // One entry for each call that found a request pending, so the same name can appear many
    // times.
    std::vector<std::string> dispatched;
};

TEST_F(GameUiTest, AMessageBoxDispatchesThePlayersRequestsWhileItShows) {
    Play([&] {
        ref_ptr<IGCDBNode> system(new GLibCDBNode());
        ref_ptr<DispatchCountingPlayer> player(new DispatchCountingPlayer());
        ASSERT_EQ(player->Init(system.Get(), false), kGOk);
        bool posted = false;
        EveryFrame(FrameLimit("the message box never closed by its time"), [&] {
            AvgCommonMsgBox* box = FindChild<AvgCommonMsgBox>(Root());
            // The request is posted once, and only when the opening has ended, so it arrives while
            // the box is waiting.
            if (!box || posted || !box->GetCommand().empty()) return;
            posted = true;
            EXPECT_TRUE(player->AreRequestsEnabled());
            ASSERT_EQ(player->PostRequest("save", nullptr), kGOk);
        });
        // No input is sent here: the display time of 100 closes the box.
        ShowMessageBox("Loading failed.", 0, 100, 300, player.Get());
        EXPECT_TRUE(posted);
        // Asked every frame: outside a running story the player keeps it pending.
        ASSERT_FALSE(player->dispatched.empty());
        // How often the name was noted depends on the number of frames, so only the first entry is
        // compared.
        EXPECT_EQ(player->dispatched.front(), "save");
        ASSERT_EQ(player->Uninit(), kGOk);
    });
}

TEST_F(GameUiTest, AMessageBoxStretchesItsFrameToTheTextAndStandsCentredOn400By260) {
    Play([&] {
        // A short text in a frame that cannot shrink that far takes the small frame: its
        // text area leaves 8 + 8 by 6 + 6 pixels around the text.
        PutPicture("pic/parts/common/cmn_window.pgx",
                   Picture({"", 200, 120, 0xFF203060, {{"%text", {18, 14, 182, 106}}, {"%zoom", {150, 28, 160, 92}}}}).Get());
        // The box is gone when ShowMessageBox returns, so its measures are copied out here. Each
        // waiting frame overwrites them, and the last one counts.
        GSize size, text;
        GVector3 pos;
        EveryFrame(FrameLimit("the message box never closed by its time"), [&] {
            AvgCommonMsgBox* box = FindChild<AvgCommonMsgBox>(Root());
            if (!box || !box->GetCommand().empty()) return;
            size = box->GetSize();
            pos = box->GetPos();
            text = FindChild<GLibTextSprite>(box)->GetSize();
        });
        ShowMessageBox("OK", 0, 50, 300, nullptr);
        EXPECT_EQ(size.width, 16 + text.width);
        EXPECT_EQ(size.height, 12 + text.height);
        // Halving the width first matters for odd sizes: a width of 33 gives 400 - 16 = 384, while
        // (800 - 33) / 2 would give 383.
        EXPECT_EQ(int32_t(pos.x), 400 - size.width / 2);
        EXPECT_EQ(int32_t(pos.y), 260 - size.height / 2);

        // A text wider than 700 pixels wraps at 700.
        ref_ptr<AvgCommonMsgBox> box(new AvgCommonMsgBox);
        // This box is never added to the tree or shown; setting the text and the mode is enough to
        // give it a size.
        box->SetText(std::string(200, 'W').c_str());
        box->SetMode(0);
        // The 36 are the picture's margins beside its text area: 18 on the left and 200 - 182 = 18
        // on the right, so 736 in all.
        EXPECT_EQ(box->GetSize().width, 700 + 36);
    });
}

}  // namespace
}  // namespace game_ui_test
