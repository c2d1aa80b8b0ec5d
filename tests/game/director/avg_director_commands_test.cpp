// The game's own "$" commands, run by the player through the game director.
#include <cstdlib>
#include <sstream>

#include "game/select/select_drum.h"
#include "scenario/cdb_read.h"
#include "tests/game/director/avg_director_fixture.h"

namespace avg_director_test {
namespace {

using runtime_testing::ScriptedApp;

// The values the commands may change, compared as a whole, so a case also fails when a command
// touches an item it should have left alone.
struct Items {
    int32_t frameType, person, heroineView;
    std::string title;                 // UTF-8
    std::string defaultNames = "姓/名";  // the hero's, family/given, UTF-8
    bool operator==(const Items&) const = default;
    // GoogleTest finds this by argument-dependent lookup and prints both sides of a failed
    // comparison with it.
    friend void PrintTo(const Items& i, std::ostream* out) {
        *out << "{" << i.frameType << ", " << i.person << ", " << i.heroineView << ", \"" << i.title << "\", \""
             << i.defaultNames << "\"}";
    }
};

struct CommandCase {
    const char* rows;  // sequence cells, UTF-8, one a line
    Items after;       // from {0, 2, 1, "前"}
    bool reported;     // a script error was logged
};

class AvgDirectorCommandsTest : public AvgDirectorTest {
protected:
    // The frame type and person come from the system items, the rest from the local ones. Strings
    // are stored in Shift_JIS and turned into UTF-8 here, and the two names are joined with a
    // slash, so that empty names read as "/".
    Items Read() {
        return {FindCDBLong(player->GetSystemCDB(), "avg/viewpoint/frametype"),
                FindCDBLong(player->GetSystemCDB(), "avg/viewpoint/person"),
                FindCDBLong(player->GetLocalCDB(), "/Glimsy/HeroineView"),
                ::Utf8(FindCDBString(player->GetLocalCDB(), "/system/chaptor/title")),
                ::Utf8(FindCDBString(player->GetLocalCDB(), "namemod/default/last")) + "/" +
                    ::Utf8(FindCDBString(player->GetLocalCDB(), "namemod/default/first"))};
    }
    // The counterpart of Read, over the same keys. A failed assertion returns from this function
    // only, not from the test that called it.
    void Write(const Items& items) {
        ASSERT_EQ(player->GetSystemCDB()->GetLongData("avg/viewpoint/frametype")->SetValue(items.frameType), kGOk);
        ASSERT_EQ(player->GetSystemCDB()->GetLongData("avg/viewpoint/person")->SetValue(items.person), kGOk);
        ASSERT_EQ(player->GetLocalCDB()->GetLongData("/Glimsy/HeroineView")->SetValue(items.heroineView), kGOk);
        const std::string title = Sjis(items.title.c_str());
        ASSERT_EQ(player->GetLocalCDB()->GetStringData("/system/chaptor/title")->SetString(title.c_str()), kGOk);
        // "姓/名" is split into 姓 and 名. The value must hold a slash: without one, find gives npos,
        // slash + 1 wraps to 0 and both names would get the whole text.
        const size_t slash = items.defaultNames.find('/');
        const std::string family = Sjis(items.defaultNames.substr(0, slash).c_str());
        const std::string given = Sjis(items.defaultNames.substr(slash + 1).c_str());
        ASSERT_EQ(player->GetLocalCDB()->GetStringData("namemod/default/last")->SetString(family.c_str()), kGOk);
        ASSERT_EQ(player->GetLocalCDB()->GetStringData("namemod/default/first")->SetString(given.c_str()), kGOk);
    }
};

// All cases share one sheet and one run of the application. For each, the player restarts at the
// case's label, the items are set to their starting values, and the story runs through the
// commands and one page to $exit. Items, page text and error log are then checked.
TEST_F(AvgDirectorCommandsTest, EachCommandSetsItsItemsAndTheStoryGoesOn) {
    // A run starts in the normal frame.
    const Items before{0, 2, 1, "前"};
    const CommandCase cases[] = {
        {"$otherview_begin 3", {1, 3, 1, "前"}, false},
        {"$otherview_begin", {1, 0, 1, "前"}, false},
        {"$otherview_begin 4\n$otherview_end", {0, 0, 1, "前"}, false},
        {"$heroine_end", {0, 2, 0, "前"}, false},
        {"$heroine_end\n$heroine_begin", {0, 2, 1, "前"}, false},
        {"$set_title 第二章", {0, 2, 1, "第二章"}, false},
        {"$set_title", {0, 2, 1, ""}, false},
        {"$name_default 汐崎, 航", {0, 2, 1, "前", "汐崎/航"}, false},
        {"$name_default 汐崎", {0, 2, 1, "前", "汐崎/"}, false},
        {"$name_default", {0, 2, 1, "前", "/"}, false},
        {"$f3_logic_main", before, false},
        // Commands are told apart by their exact letters; the rest are not the game's.
        {"$Set_Title x", before, false},
        {"$no_such_command 1", before, false},
        // Any person is stored; the message window reads one it does not know as the first.
        {"$otherview_begin 5", {1, 5, 1, "前"}, false},
        {"$otherview_begin -1", {1, -1, 1, "前"}, false},
        // A negative time is taken as it is: the page is shown again at once.
        {"$st_L_begin -500", before, false},
    };
    // One label per case: the command, then a page that shows the story went on.
    std::string sheet = "%line%,%seq%,%text%\n";
    // Each case has a block of a hundred line numbers. Case 2, with two commands, gets its label
    // at 300, the commands at 301 and 302, the page at 303 and $exit at 304. A case may thus have
    // up to 97 commands before its numbers run into the next block.
    for (size_t k = 0; k < std::size(cases); ++k) {
        int line = 100 * int(k + 1);
        sheet += std::to_string(line) + ",@case" + std::to_string(k) + ",\n";
        std::istringstream rows(cases[k].rows);
        // The quotes keep a command with a comma, such as "$name_default 汐崎, 航", in one cell of
        // the table.
        for (std::string row; std::getline(rows, row);) sheet += std::to_string(++line) + ",\"" + row + "\",\n";
        // The page carries the case's number, and $exit keeps the run from going on into the next
        // case's label.
        sheet += std::to_string(line + 1) + ",,next " + std::to_string(k) + "\n" + std::to_string(line + 2) + ",$exit,\n";
    }
    WriteTable("main.csv", sheet);
    RunGame([&](ScriptedApp&) {
        std::string shown;
        // Runs inside the director's waits too, while Run below has not yet returned. The text is
        // taken before the wait is ended, as the page may be gone afterwards.
        EveryFrame(FrameLimit("the story never ran to its end"), [&] {
            AVG_TextWindow* window = avg->GetAvgTextWindow();
            if (!window->IsWaitCursorVisible()) return;
            shown = TextOf(window->GetTextSprite());
            avg->EndPageWait();
        });
        for (size_t k = 0; k < std::size(cases); ++k) {
            const CommandCase& c = cases[k];
            // The restart empties the local items; the run keeps what is written after it.
            ASSERT_EQ(player->Restart(("case" + std::to_string(k)).c_str()), kGOk);
            Write(before);
            // The log grows over all the cases, so only what is added past this size belongs to
            // this one.
            const size_t logged = ErrorLog().size();
            EXPECT_EQ(player->Run(avg.Get()), kGOk) << c.rows;
            EXPECT_EQ(Read(), c.after) << c.rows;
            // The text kept from the case before is not cleared, but it cannot pass for this one:
            // after case 2 it reads "next 2", and case 3 wants "next 3".
            EXPECT_EQ(shown, "next " + std::to_string(k)) << c.rows;
            EXPECT_EQ(ErrorLog().size() > logged, c.reported) << c.rows << ": " << ErrorLog().substr(logged);
        }
    });
}


// The player's command node for one command with one parameter.
ref_ptr<IGCDBNode> CommandNode(const char* command, const char* param) {
    // EXPECT is used because ASSERT returns without a value and so does not compile in a function
    // that returns one.
    ref_ptr<IGCDBNode> node(new GLibCDBNode());
    EXPECT_EQ(node->GetStringData("sequence/command")->SetString(command), kGOk);
    EXPECT_EQ(node->GetStringArrayData("sequence/param")->SetAt(param, 0), kGOk);
    return node;
}

// The colour at the top left of a layer's picture; 0 without one.
uint32_t LayerColour(GLibScLayer* layer) {
    // The cast also gives null when the layer shows some other kind of content. A real pixel of
    // value 0 looks the same as no picture, so compare the result with a colour other than 0.
    auto* sprite = layer ? dynamic_cast<GLibSpriteBg*>(layer->GetContent()) : nullptr;
    ref_ptr<IGBg> picture;
    if (!sprite || GFailed(sprite->GetImage(&picture, nullptr)) || !picture) return 0;
    return picture->GetBits()[0];
}

// The time is the command's parameter as text, in milliseconds. The window's hidden flag is put on
// the page before the command and must be the same after it; the zoom mode is what the command
// must leave there.
struct ZoomCase {
    const char* command;
    const char* time;
    int32_t windowHidden;
    int32_t zoomMode;
};

// The checker asks the director which "$" commands it runs: all twelve, by their exact letters.
TEST(AvgGameCommands, TheDirectorKnowsItsTwelveCommandsByTheirExactLetters) {
    for (const char* name : {"$f3_logic_main", "$otherview_begin", "$otherview_end", "$name_default", "$name_entry", "$st_L_begin",
                              "$st_L_end", "$set_title", "$staffroll", "$heroine_begin", "$heroine_end", "$M_select"})
        EXPECT_TRUE(IsAvgGameCommand(name)) << name;
    // "$m_select" differs from the known "$M_select" in the case of one letter; the empty name and
    // a bare "$" must be refused as well.
    for (const char* name : {"$m_select", "$Set_Title", "$menu_disable", "$no_such_command", "", "$"})
        EXPECT_FALSE(IsAvgGameCommand(name)) << name;
}

// The commands are given straight to the director without a story running, so the test itself
// calls Init before the first and Term after the last.
TEST_F(AvgDirectorTest, AZoomedRedisplayShowsThePageAgainWithoutItsText) {
    // A negative time is no error: the fade and the bands end as they start.
    const ZoomCase cases[] = {{"$st_L_begin", "500", 1, 10}, {"$st_L_end", "500", 0, 0}, {"$st_L_begin", "-500", 0, 10}};
    RunGame([&](ScriptedApp&) {
        ASSERT_EQ(avg->Init(player.Get()), kGOk);
        // Ends any page wait in each frame, so that a redisplay cannot hang waiting for a click;
        // the frame limit fails the test if it still does not end.
        EveryFrame(FrameLimit("the zoomed redisplay never ended"), [&] { avg->EndPageWait(); });
        for (const ZoomCase& c : cases) {
            IGCDBNode* page = player->GetPageNode();
            // All cases work on the same page, and the command takes the text off it, so text and
            // window flag are set anew each time.
            ASSERT_EQ(page->GetStringData("text/text")->SetString("wave"), kGOk);
            ASSERT_EQ(page->GetLongData("page_setting/window/hide")->SetValue(c.windowHidden), kGOk);
            const uint32_t start = h.Now();
            EXPECT_EQ(avg->ExecGameCommand(CommandNode(c.command, c.time).Get()), GLIB_SC_SEQ_CONTINUE) << c.command;
            // The sign is tested before the cast below: -500 as uint32_t would be 4294966796, a
            // time no run could reach.
            const int32_t time = std::atoi(c.time);
            // The bands move while the picture plane cross-fades.
            if (time > 0) EXPECT_GE(h.Now() - start, uint32_t(time)) << c.command;
            else EXPECT_LT(h.Now() - start, 200u) << c.command;
            // The text has moved on to the previous page, while the current one has lost the whole
            // text node and not just its string.
            EXPECT_EQ(FindCDBString(player->GetPrevPageNode(), "text/text"), "wave") << c.command;
            EXPECT_EQ(page->GetNode("text"), nullptr) << c.command;
            EXPECT_EQ(FindCDBLong(page, "page_setting/window/hide"), c.windowHidden) << c.command;
            EXPECT_EQ(FindCDBLong(page, "page_setting/scene_fade/nonwait"), 1) << c.command;
            EXPECT_EQ(FindCDBString(page, "page_setting/scene_fade/type"), "cross") << c.command;
            // The time is stored as given, so the last case expects -500 here and in the zoom time
            // below.
            EXPECT_EQ(FindCDBLong(page, "page_setting/scene_fade/time"), time) << c.command;
            EXPECT_EQ(FindCDBLong(page, "plane/zoom/mode"), c.zoomMode) << c.command;
            EXPECT_EQ(FindCDBLong(page, "plane/zoom/time"), time) << c.command;
        }
        EXPECT_EQ(ErrorLog(), "");
        ASSERT_EQ(avg->Term(), kGOk);
    });
}

// The story runs into $M_select, the probe presses the pick button, and the page after it shows
// that the story went on.
TEST_F(AvgDirectorTest, TheSelectScreenStoresThePickedPanelForTheStoryToBranchOn) {
    WriteTable("main.csv",
               "%line%,%seq%,%text%\n10,@start,\n20,$M_select,\n30,,after the drum\n40,$exit,\n");
    RunGame([&](ScriptedApp& app) {
        // A value the pick does not give, so that the 0 expected below must have been stored by
        // the select screen.
        ASSERT_EQ(player->SetFlag("%jump%", -1), kGOk);
        int32_t quiet = 0;
        std::string shown;
        EveryFrame(FrameLimit("the story never ran past the select screen to its end"), [&] {
            const auto drums = game_ui_test::GameUiTest::ChildrenOf<SelectDrum>(app.GetRootJob());
            // The count goes up only in frames where the drum rests and its button is enabled, as
            // && stops at the first false part. The fifth such frame presses the button, and since
            // the count then passes 5, it is pressed only once.
            if (!drums.empty() && drums[0]->GetPhase() == SelectDrum::kResting &&
                drums[0]->GetPickButton()->IsEnabled() && ++quiet == 5)
                drums[0]->GetPickButton()->SetOn(true);
            if (avg->GetTextWindow()->IsWaitCursorVisible()) {
                shown = TextOf(avg->GetAvgTextWindow()->GetTextSprite());
                avg->EndPageWait();
            }
        });
        EXPECT_EQ(Play(), kGOk);
        // The drum was never turned, so the pick is panel 0.
        EXPECT_EQ(player->GetFlag("%jump%"), 0);
        EXPECT_EQ(shown, "after the drum");
    });
}

TEST_F(AvgDirectorTest, TheStaffRollScreenTurnsWhiteAtOnceWithoutStands) {
    RunGame([&](ScriptedApp&) {
        // Cached under "pic/bg/w.pgx", while the page names the picture "bg/w.pgx", without the
        // leading folder.
        windows_test::WindowsFixture::Cache("pic/bg/w.pgx", scene_test::ScenePictures::Solid(8, 8, 0xFFFFFFFF).Get());
        ASSERT_EQ(avg->Init(player.Get()), kGOk);
        IGCDBNode* page = player->GetPageNode();
        // A stand is put on the page first, so that the empty name below shows that the command
        // removed it.
        ASSERT_EQ(page->GetStringData("plane/stand/0/name")->SetString("mio"), kGOk);
        const uint32_t start = h.Now();
        EXPECT_EQ(avg->ExecGameCommand(CommandNode("$staffroll", "staff").Get()), GLIB_SC_SEQ_CONTINUE);
        // Less than 100 ms of game time, five frames at 20 ms, leaves no room for a visible fade.
        EXPECT_LT(h.Now() - start, 100u);
        EXPECT_EQ(FindCDBString(page, "plane/overlap/name"), "bg/w.pgx");
        EXPECT_EQ(FindCDBString(page, "plane/stand/0/name"), "");
        EXPECT_EQ(LayerColour(avg->FindLayer("ov")), 0xFFFFFFFFu);
        // The command must not leave the player's requests switched off for the story after it.
        EXPECT_TRUE(player->AreRequestsEnabled());
        ASSERT_EQ(avg->Term(), kGOk);
    });
}

}  // namespace
}  // namespace avg_director_test
