// The gallery that the story opens comes back to the story, in a copy of the demo game whose
// story is one of the test's own: after the gallery the story goes on at the row after the
// $exit that left for it, with everything as it was at that row.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/cdb_data.h"
#include "game/director/exit_to_gallery.h"
#include "game/game_pass.h"
#include "game/windows/avg_menu_window.h"
#include "game/windows/avg_text_window.h"
#include "platform/virtual_keys.h"
#include "scenario/cdb_read.h"
#include "screens/gallery/memory_window.h"
#include "tests/game/demo_app_fixture.h"
#include "tests/support/find_in_tree.h"
#include "tests/support/frame_limit.h"
#include "ui/dialogs/avg_common_msg_box.h"
#include "ui/parts/app_services.h"

namespace {

using demo_app::App;

// An ending without a staff roll ("%ending" 3) whose question's first answer leaves for the
// gallery; the row after that exit asks the question again, and the second answer ends it.
constexpr int32_t kAfterExitLine = 65;
constexpr const char* kQuestionSheet =
    "%line%,%seq%,%effect%,%text%\r\n"
    "10,@t24_start_brovel,,\r\n"
    "15,\"$fset %ending, 3\",,\r\n"
    "20,,,the night ends\r\n"
    "30,\"$fadd endings_seen, 1\",,\r\n"
    "35,*question,,\r\n"
    "40,$menu_begin look back?,,\r\n"
    "\x81\xAB,\"$menu_item 1, gallery, to_gallery\",,\r\n"
    "\x81\xAB,\"$menu_item 2, title, to_title\",,\r\n"
    "\x81\xAB,$menu_end,,\r\n"
    "50,*to_gallery,,\r\n"
    "60,$exit _AbortSubtitle_for_Memory_,,\r\n"
    "65,$go question,,\r\n"
    "70,*to_title,,\r\n"
    "80,$exit dawn,,\r\n";
// The story leaves for the gallery straight after a count that follows its page.
constexpr const char* kCountThenLeaveSheet =
    "%line%,%seq%,%effect%,%text%\r\n"
    "10,@t24_start_brovel,,\r\n"
    "15,\"$fset %ending, 3\",,\r\n"
    "20,,,the night ends\r\n"
    "30,\"$fadd endings_seen, 1\",,\r\n"
    "40,$exit _AbortSubtitle_for_Memory_,,\r\n"
    "50,,,the morning comes\r\n"
    "60,$exit dawn,,\r\n";
// The count and the way to the gallery stand inside a subroutine, with a page after them.
constexpr const char* kLeaveInsideACallSheet =
    "%line%,%seq%,%effect%,%text%\r\n"
    "10,@t24_start_brovel,,\r\n"
    "15,\"$fset %ending, 3\",,\r\n"
    "20,,,the night ends\r\n"
    "30,\"$gosub leave, back\",,\r\n"
    "40,*back,,\r\n"
    "50,,,the morning comes\r\n"
    "60,$exit dawn,,\r\n"
    "70,&leave,,\r\n"
    "80,\"$fadd endings_seen, 1\",,\r\n"
    "90,$exit _AbortSubtitle_for_Memory_,,\r\n"
    "100,,,inside the call\r\n"
    "110,$return,,\r\n";
// Nothing follows the way to the gallery: the story ends there.
constexpr const char* kLeaveAtTheEndSheet =
    "%line%,%seq%,%effect%,%text%\r\n"
    "10,@t24_start_brovel,,\r\n"
    "20,,,the night ends\r\n"
    "30,\"$fadd endings_seen, 1\",,\r\n"
    "40,$exit _AbortSubtitle_for_Memory_,,\r\n";
// Back from the gallery, the story leaves for it again before any page: the loaded game
// is the one to keep.
constexpr const char* kTwoExitsSheet =
    "%line%,%seq%,%effect%,%text%\r\n"
    "10,@t24_start_brovel,,\r\n"
    "15,\"$fset %ending, 3\",,\r\n"
    "20,,,the night ends\r\n"
    "30,\"$fadd endings_seen, 1\",,\r\n"
    "40,$exit _AbortSubtitle_for_Memory_,,\r\n"
    "45,$exit _AbortSubtitle_for_Memory_,,\r\n"
    "50,,,the morning comes\r\n"
    "60,$exit dawn,,\r\n";
// The way to the gallery is the last row of a subroutine: no row of it is left to go on at.
constexpr const char* kLeaveAtTheEndOfACallSheet =
    "%line%,%seq%,%effect%,%text%\r\n"
    "10,@t24_start_brovel,,\r\n"
    "15,\"$fset %ending, 3\",,\r\n"
    "20,,,the night ends\r\n"
    "30,\"$gosub leave, back\",,\r\n"
    "40,*back,,\r\n"
    "50,,,the morning comes\r\n"
    "60,$exit dawn,,\r\n"
    "70,&leave,,\r\n"
    "80,\"$fadd endings_seen, 1\",,\r\n"
    "90,$exit _AbortSubtitle_for_Memory_,,\r\n";
// The way to the gallery stands inside a conditional block that goes on in the same line:
// the rows after it lead the story on, past the line that follows.
constexpr const char* kLeaveInsideALineSheet =
    "%line%,%seq%,%effect%,%text%\r\n"
    "10,@t24_start_brovel,,\r\n"
    "15,\"$fset %ending, 3\",,\r\n"
    "20,,,the night ends\r\n"
    "30,\"$fadd endings_seen, 1\",,\r\n"
    "40,\"$cmp endings_seen, ==, 1\",,\r\n"
    "\x81\xAB,$true_begin,,\r\n"
    "\x81\xAB,$exit _AbortSubtitle_for_Memory_,,\r\n"
    "\x81\xAB,$go morning,,\r\n"
    "\x81\xAB,$true_end,,\r\n"
    "50,,,the wrong way\r\n"
    "60,$exit dawn,,\r\n"
    "70,*morning,,\r\n"
    "80,,,the morning comes\r\n"
    "90,$exit dawn,,\r\n";
// A macro that a page runs leaves for the gallery: only the macro's run ends there, and the
// story goes on to its end, where the gallery opens.
constexpr const char* kLeavingMacroSheet =
    "%line%,%seq%,%effect%,%text%\r\n"
    "10,&leave,,\r\n"
    "20,\"$fadd endings_seen, 1\",,\r\n"
    "30,$exit _AbortSubtitle_for_Memory_,,\r\n"
    "40,$return,,\r\n";
constexpr const char* kMacroOnAPageSheet =
    "%line%,%seq%,%effect%,%text%\r\n"
    "10,@t24_start_brovel,,\r\n"
    "20,,<macro label=leave>,the night ends\r\n"
    "30,,,the morning comes\r\n";
constexpr const char* kMacroOnTheLastPageSheet =
    "%line%,%seq%,%effect%,%text%\r\n"
    "10,@t24_start_brovel,,\r\n"
    "20,,<macro label=leave>,the night ends\r\n";
// The story leaves for the gallery before it has shown a page: there is no game to keep.
constexpr const char* kNoPageSheet =
    "%line%,%seq%,%effect%,%text%\r\n"
    "10,@t24_start_brovel,,\r\n"
    "20,$exit _AbortSubtitle_for_Memory_,,\r\n";
constexpr const char* kNoWayBack =
    "\x89\xF1\x91\x7A\x82\xA9\x82\xE7\x95\xA8\x8C\xEA\x82\xC9\x96\xDF\x82\xEA\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82"
    "\xB5\x82\xBD\x81\x42\x83\x5E\x83\x43\x83\x67\x83\x8B\x89\xE6\x96\xCA\x82\xC9\x96\xDF\x82\xE8\x82\xDC\x82\xB7"
    "\x81\x42";  // 回想から物語に戻れませんでした。タイトル画面に戻ります。
constexpr const char* kReadMark = "labels/t24_start_brovel";

// What the game held each time its question was asked.
struct AtQuestion {
    std::string page;
    int32_t endingsSeen = 0;
    int32_t readMark = 0;
};

// Plays as a player would: Return on a page, the answers given in turn to the question as it
// comes up, Escape once the gallery is up. Records the pages shown, the gallery's visits and
// the notices; gives up, failing, should the game stall.
class EndingPlayer : public GLibJob {
public:
    EndingPlayer(demo_app::Harness& h, IGScPlayer& player, std::vector<int> answers)
        : h_(h), player_(player), answers_(std::move(answers)) {}

    void Process() override {
        if (!limit_.Count()) return;
        GLibJob* root = AppRootJob();
        NotePage(root);
        MemoryWindow* gallery = brovel_test::FindInTree<MemoryWindow>(root);
        if (gallery && !inGallery_) {
            ++galleryVisits;
            readMarkAtGallery = FindCDBLong(player_.GetGlobalCDB(), kReadMark);
            if (onGallery) onGallery();
        }
        inGallery_ = gallery != nullptr;
        AvgCommonMsgBox* notice = brovel_test::FindInTree<AvgCommonMsgBox>(root);
        if (notice && !inNotice_) ++notices;
        inNotice_ = notice != nullptr;
        if (h_.Now() < nextInputAt_) return;
        if (gallery) {
            if (!gallery->IsBusy()) Tap(win::VK_ESCAPE, 1000);
            return;
        }
        AVG_MenuWindow* menu = brovel_test::FindInTree<AVG_MenuWindow>(root);
        if (menu && menu->HasParent()) {
            if (menu->IsBusy() || menu->IsDecided() || menu->GetItems().empty()) return;
            if (asked.size() >= answers_.size()) return;
            asked.push_back({FindCDBString(player_.GetPageNode(), "text/text"), player_.GetFlag("endings_seen"),
                             FindCDBLong(player_.GetGlobalCDB(), kReadMark)});
            menu->GetItems().at(size_t(answers_[asked.size() - 1])).button->SetOn(true);
            nextInputAt_ = h_.Now() + 1000;
            return;
        }
        if (player_.GetDirector()) Tap(win::VK_RETURN, 600);
    }

    std::vector<AtQuestion> asked;
    // The text of each page shown, in order.
    std::vector<std::string> pages;
    int galleryVisits = 0;
    int32_t readMarkAtGallery = 0;
    int notices = 0;
    // Run once as the gallery first comes up.
    std::function<void()> onGallery;

private:
    // A page counts each time it waits for the player, so a page that plays twice shows
    // twice; pictures shown without their text (before a menu, after a load) never wait.
    void NotePage(GLibJob* root) {
        AVG_TextWindow* window = brovel_test::FindInTree<AVG_TextWindow>(root);
        const bool waiting = window && window->IsWaitCursorVisible();
        if (waiting && !waiting_) pages.push_back(FindCDBString(player_.GetPageNode(), "text/text"));
        waiting_ = waiting;
    }
    void Tap(uint8_t vk, uint32_t pauseMs) {
        h_.Key(vk, true, h_.Now());
        h_.Key(vk, false, h_.Now() + 40);
        nextInputAt_ = h_.Now() + pauseMs;
    }

    demo_app::Harness& h_;
    IGScPlayer& player_;
    std::vector<int> answers_;
    brovel_test::FrameLimit limit_{[this] { return "the game never ended; questions asked: " + std::to_string(asked.size()); }};
    uint32_t nextInputAt_ = 0;
    bool waiting_ = false;
    bool inGallery_ = false;
    bool inNotice_ = false;
};

class GalleryFromStoryTest : public demo_app::DemoAppTest {
protected:
    // Runs the body with a player job added for the answers, taken off afterwards.
    void PlayAnswering(std::vector<int> answers, const std::function<void(App&, EndingPlayer&)>& body) {
        Play([&](App& app) {
            ASSERT_GE(app.InitFromConfig(), 0);
            ref_ptr<EndingPlayer> game(new EndingPlayer(h, *app.GetPlayer(), std::move(answers)));
            ASSERT_EQ(app.GetRootJob()->AddChild(game.Get(), -2), kGOk);
            body(app, *game);
            ASSERT_EQ(game->Detach(), kGOk);
        });
    }
    static int32_t Global(App& app, const char* path) { return FindCDBLong(app.GetPlayer()->GetGlobalCDB(), path); }
};

// The story left for the gallery: the game is kept as a numbered slot's save made at the
// $exit row would hold it, placed at the row after, and it loads back there.
TEST_F(GalleryFromStoryTest, LeavingForTheGalleryKeepsTheGameAsASaveMadeAtItsExitWouldHoldIt) {
    UseOwnSheets(kQuestionSheet);
    PlayAnswering({0}, [&](App& app, EndingPlayer&) {
        IGScPlayer& player = *app.GetPlayer();
        ASSERT_EQ(player.Restart("t24_start_brovel"), kGOk);
        const GamePassResult pass = RunGamePass(player);
        EXPECT_EQ(pass.exitCode, kExitToGallery);
        ASSERT_TRUE(pass.resume);
        ASSERT_GT(pass.resume->GetSize(), 0u);

        ref_ptr<IGCDBNode> info;
        ASSERT_EQ(player.ReadSaveInfo(pass.resume.Get(), nullptr, nullptr, &info), kGOk);
        EXPECT_EQ(FindCDBString(info.Get(), "page/text/text"), "the night ends");
        EXPECT_NE(info->GetNode("chaptor"), nullptr);
        ASSERT_EQ(pass.resume->Seek(0), 0);
        SaveDataHeader header;
        ref_ptr<IGCDBNode> state;
        ASSERT_EQ(player.ReadSaveState(pass.resume.Get(), &header, &state), kGOk);
        EXPECT_EQ(FindCDBLong(state.Get(), "sequence/0/lineno"), kAfterExitLine);

        ASSERT_EQ(pass.resume->Seek(0), 0);
        ASSERT_EQ(player.Restart(nullptr), kGOk);
        EXPECT_EQ(player.LoadFromStream(pass.resume.Get()), kGOk);
        EXPECT_EQ(FindCDBString(player.GetPageNode(), "text/text"), "the night ends");
    });
}

// After the gallery the rows after the exit ask the question again over its page; the
// second answer ends the game, and the ending, the count and the read mark each count once.
TEST_F(GalleryFromStoryTest, AfterTheGalleryTheRowsAfterTheExitAskTheQuestionAgainAndNothingCountsTwice) {
    UseOwnSheets(kQuestionSheet);
    PlayAnswering({0, 1}, [&](App& app, EndingPlayer& game) {
        EXPECT_EQ(app.RunGameSession(nullptr), kGOk);
        EXPECT_EQ(game.galleryVisits, 1);
        ASSERT_EQ(game.asked.size(), 2u) << "the question came back after the gallery";
        for (const AtQuestion& at : game.asked) {
            EXPECT_EQ(at.page, "the night ends");
            EXPECT_EQ(at.endingsSeen, 1);
        }
        EXPECT_GT(game.readMarkAtGallery, 0);
        EXPECT_EQ(game.asked.back().readMark, game.readMarkAtGallery);
        EXPECT_EQ(Global(app, kReadMark), game.readMarkAtGallery);
        EXPECT_EQ(app.GetPlayer()->GetFlag("endings_seen"), 1);
        EXPECT_EQ(Global(app, "exitcount"), 1);
        EXPECT_EQ(app.GetPlayer()->GetFlag("%memory%"), 0);
        EXPECT_TRUE(h.boxes.empty()) << h.boxes.front();
    });
}

// Whatever stands between the last page and the exit, the story goes on at the row after
// it: a page after it, the rest of a subroutine or of a line, another exit, or the end of
// the story. A macro's exit ends only the macro: the story goes on to its end, and the
// gallery opens there.
struct RowAfterExitCase {
    const char* name;
    const char* sheet;
    std::vector<std::string> pages;
    int32_t endings;  // "exitcount" afterwards
    int galleries = 1;
    const char* macros = nullptr;
};
void PrintTo(const RowAfterExitCase& c, std::ostream* out) { *out << c.name; }

class RowAfterExitTest : public GalleryFromStoryTest, public ::testing::WithParamInterface<RowAfterExitCase> {};

TEST_P(RowAfterExitTest, AfterTheGalleryTheStoryGoesOnAtTheRowAfterTheExit) {
    UseOwnSheets(GetParam().sheet, GetParam().macros);
    PlayAnswering({}, [&](App& app, EndingPlayer& game) {
        EXPECT_EQ(app.RunGameSession(nullptr), kGOk);
        EXPECT_EQ(game.galleryVisits, GetParam().galleries);
        EXPECT_EQ(game.pages, GetParam().pages);
        EXPECT_EQ(app.GetPlayer()->GetFlag("endings_seen"), 1);
        EXPECT_EQ(Global(app, "exitcount"), GetParam().endings);
        EXPECT_TRUE(h.boxes.empty()) << h.boxes.front();
    });
}

INSTANTIATE_TEST_SUITE_P(
    Stories, RowAfterExitTest,
    ::testing::Values(
        RowAfterExitCase{"PageCountExit", kCountThenLeaveSheet, {"the night ends", "the morning comes"}, 1},
        RowAfterExitCase{"ExitInsideACall", kLeaveInsideACallSheet,
                         {"the night ends", "inside the call", "the morning comes"}, 1},
        RowAfterExitCase{"ExitOnTheLastRow", kLeaveAtTheEndSheet, {"the night ends"}, 0},
        RowAfterExitCase{"ExitOnTheLastRowOfACall", kLeaveAtTheEndOfACallSheet,
                         {"the night ends", "the morning comes"}, 1},
        RowAfterExitCase{"ExitInsideALine", kLeaveInsideALineSheet, {"the night ends", "the morning comes"}, 1},
        RowAfterExitCase{"TwoExitsInARow", kTwoExitsSheet, {"the night ends", "the morning comes"}, 1, 2},
        RowAfterExitCase{"ExitInAMacroOfAPage", kMacroOnAPageSheet, {"the night ends", "the morning comes"}, 0, 1,
                         kLeavingMacroSheet},
        RowAfterExitCase{"ExitInAMacroOfTheLastPage", kMacroOnTheLastPageSheet, {"the night ends"}, 0, 1,
                         kLeavingMacroSheet}),
    [](const ::testing::TestParamInfo<RowAfterExitCase>& info) { return std::string(info.param.name); });

// A kept game that cannot be loaded back (here its sheet went away while the gallery
// showed) gets the load-failure notice, as any load does, and no error report.
TEST_F(GalleryFromStoryTest, AKeptGameThatCannotBeLoadedBackGetsTheLoadFailureNotice) {
    UseOwnSheets(kCountThenLeaveSheet);
    PlayAnswering({}, [&](App& app, EndingPlayer& game) {
        game.onGallery = [&] { ASSERT_EQ(app.GetPlayer()->RemoveSheet("main"), kGOk); };
        EXPECT_EQ(app.RunGameSession(nullptr), kGFail);
        EXPECT_EQ(game.galleryVisits, 1);
        EXPECT_EQ(game.notices, 1);
        EXPECT_TRUE(h.boxes.empty()) << h.boxes.front();
    });
}

TEST_F(GalleryFromStoryTest, WithNoGameToKeepTheGalleryIsFollowedByTheErrorReportAndTheTitle) {
    UseOwnSheets(kNoPageSheet);
    PlayAnswering({}, [&](App& app, EndingPlayer& game) {
        EXPECT_EQ(app.RunGameSession(nullptr), kGOk);
        EXPECT_EQ(game.galleryVisits, 1);
        ASSERT_EQ(h.boxes.size(), 1u);
        EXPECT_NE(h.boxes.front().find(kNoWayBack), std::string::npos) << h.boxes.front();
        EXPECT_EQ(Global(app, "exitcount"), 0);
        EXPECT_FALSE(app.GetPlayer()->HasPendingLoad());
    });
}

}  // namespace
