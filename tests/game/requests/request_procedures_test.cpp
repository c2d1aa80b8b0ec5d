// The game's request procedures, run by the player at its safe points in the headless
// application, with their dialogs answered by keys.
#include "game/requests/game_requests.h"

#include <filesystem>

#include "foundation/mem_stream.h"
#include "game/requests/quick_save_file.h"
#include "scenario/recording_director.h"
#include "screens/config/avg_config_page_screen.h"
#include "screens/config/avg_config_page_volume.h"
#include "tests/screens/config_screen_fixture.h"

namespace {

using config_screen_test::ConfigScreenTest;
using config_screen_test::Script;

// Plays a three-page story in the headless player and issues requests from inside its page hook,
// where they are posted and dispatched at once. Story hands the text of each page to the hook, and
// what the hook returns tells the player to go on or to leave the run. Dialogs opened by a request
// block the hook, so their answers are queued in a Script that a frame hook steps; both have to be
// in place before Story is called. The player outlives the run, so marks and pending loads can be
// read afterwards.
class RequestProceduresTest : public ConfigScreenTest {
public:
    RequestProceduresTest() {
        // The quick save goes into this folder; the case whose save must fail removes it again.
        std::filesystem::create_directory("save");
        RegisterGameRequests(player.Get());
        const std::string sheet = "%line%,%seq%,%text%\r\n1,@start,\r\n2,,one\r\n3,,two\r\n4,,three\r\n";
        ref_ptr<GLibMemStream> stream(new GLibMemStream());
        stream->Write(sheet.data(), uint32_t(sheet.size()));
        // Writing leaves the position at the end of the sheet, so AppendFile would find nothing to
        // read without going back.
        stream->Seek(0);
        EXPECT_EQ(player->AppendFile(stream.Get(), "s"), kGOk);
    }

    // The three-page story from its start; the hook answers each page by its text.
    void Story(std::function<GLIB_SC_SEQ_RESULT(const std::string& text)> onPage) {
        // A new director for each story starts with no recorded pages, so pages.back() is the page
        // being shown now.
        director = ref_ptr<RecordingDirector>(new RecordingDirector());
        // The director stays in the member after Story returns, so it keeps its own copy of the
        // hook.
        director->onShowPage = [onPage](RecordingDirector& d) { return onPage(d.pages.back().text); };
        ASSERT_EQ(player->Restart("start"), kGOk);
        ASSERT_EQ(player->Run(director.Get()), kGOk);
    }
    // Posts the request and lets the player run it, as the director's page wait does.
    GLIB_SC_SEQ_RESULT Request(const char* name, const char* param = nullptr) {
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
        EXPECT_EQ(player->PostRequest(name, param), kGOk);
        return player->DispatchRequest();
    }
    int32_t QuickSavedMark() { return Number(player->GetGlobalCDB(), kQuickSavedMark); }

    ref_ptr<GLibScenario> player = MakePlayer();
    ref_ptr<RecordingDirector> director;
    Script script;
};

TEST_F(RequestProceduresTest, AQuickSaveLoadedByQuickLoadReturnsToItsPage) {
    // Starting from the error result makes a page that was never reached fail the checks at the
    // end.
    GLIB_SC_SEQ_RESULT saved = GLIB_SC_SEQ_ERROR, loaded = GLIB_SC_SEQ_ERROR;
    std::string resumedAt;
    // One answer is enough: a quick save without a parameter asks nothing, so the Yes goes to the
    // quick load.
    script.Then(WaitQuestion()).Then(Answer(true));
    Play([&] {
        PrepareConfigPictures();
        EveryFrame(FrameLimit("the quick save and load never ran through their questions"), [this] { script.Run(); });
        Story([&](const std::string& text) {
            if (text == "two") saved = Request("qsave");
            // Page "two" goes on whatever the save returned; only on "three" does the result of
            // the load reach the player, where it ends the run.
            if (text != "three") return GLIB_SC_SEQ_CONTINUE;
            loaded = Request("qload");
            return loaded;
        });
        // What the game loop does with the pending load.
        ref_ptr<IGStream> pending;
        ASSERT_EQ(player->GetPendingLoad(pending), kGOk);
        ASSERT_EQ(player->LoadFromStream(pending.Get()), kGOk);
        // Exits on the first page shown, so resumedAt is the page the load came back to: "two",
        // where the save was made, and not "three", where it was loaded.
        ref_ptr<RecordingDirector> resumed(new RecordingDirector());
        resumed->onShowPage = [&](RecordingDirector& d) {
            resumedAt = d.pages.back().text;
            return GLIB_SC_SEQ_EXIT;
        };
        ASSERT_EQ(player->Run(resumed.Get()), kGOk);
    });
    EXPECT_EQ(saved, GLIB_SC_SEQ_CONTINUE);
    // Read after the load, so the mark must have outlasted it as well.
    EXPECT_EQ(QuickSavedMark(), 1);
    EXPECT_EQ(loaded, GLIB_SC_SEQ_EXIT);
    EXPECT_EQ(resumedAt, "two");
}

// The fields up to answer set the scene, those from result on are what must hold at the end. In
// QuickLoadAnsweredNo the file exists afterwards only because saveBefore made it.
struct QuickCase {
    const char* name;
    const char* request;
    const char* param;
    bool saveBefore;    // a quick save is made first
    bool saveFolder;    // the save folder is there to write into
    int answer;         // -1: no question may be asked; 0 No; 1 Yes
    GLIB_SC_SEQ_RESULT result;
    bool written;       // the quick save file exists afterwards
    int32_t mark;       // the quick-saved mark afterwards
    bool pending;       // a load is pending afterwards
};

class QuickRequestTest : public RequestProceduresTest, public ::testing::WithParamInterface<QuickCase> {};

TEST_P(QuickRequestTest, AnswersAndLeavesTheSaveTheMarkAndThePendingLoadAsAsked) {
    const QuickCase& c = GetParam();
    // remove deletes a folder only while it is empty, so it has to come before anything is saved.
    if (!c.saveFolder) std::filesystem::remove("save");
    bool asked = false;
    // With -1 the script stays empty, and a question that opened all the same would find nobody to
    // answer it.
    if (c.answer >= 0) script.Then(WaitQuestion()).Then(Answer(c.answer == 1));
    GLIB_SC_SEQ_RESULT result = GLIB_SC_SEQ_ERROR;
    Play([&] {
        PrepareConfigPictures();
        EveryFrame(FrameLimit("the request never ended"), [&] {
            // Looked for before the script runs, since the script may answer the question in this
            // same frame; once seen it stays noted.
            asked = asked || FindChild<AvgCommonYesNo>(Root());
            script.Run();
        });
        Story([&](const std::string&) {
            if (c.saveBefore) {
                // Saves straight to the file and not through "qsave", which is why the quick load
                // cases expect the mark to be 0 although the file is there.
                EXPECT_EQ(player->SaveToFile(kQuickSavePath, nullptr), kGOk);
            }
            result = Request(c.request, c.param);
            // Leaves on the first page even when the request says to go on, so the request is made
            // once.
            return GLIB_SC_SEQ_EXIT;
        });
    });
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(asked, c.answer >= 0);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(std::filesystem::exists(kQuickSavePath), c.written);
    EXPECT_EQ(QuickSavedMark(), c.mark);
    EXPECT_EQ(player->HasPendingLoad(), c.pending);
}

// A save that cannot be written still lets the story go on; only the missing file and the mark
// left at 0 show the failure.
const QuickCase kQuickCases[] = {
    {"QuickSaveWithoutAParameterAsksNothing", "qsave", nullptr, false, true, -1, GLIB_SC_SEQ_CONTINUE, true, 1, false},
    {"QuickSaveToConfirmAnsweredNo", "qsave", "need_conf", false, true, 0, GLIB_SC_SEQ_CONTINUE, false, 0, false},
    {"QuickSaveToConfirmAnsweredYes", "qsave", "need_conf", false, true, 1, GLIB_SC_SEQ_CONTINUE, true, 1, false},
    {"QuickSaveThatCannotBeWrittenLeavesNoMark", "qsave", nullptr, false, false, -1, GLIB_SC_SEQ_CONTINUE, false, 0,
     false},
    {"QuickLoadWithoutAQuickSaveAsksNothing", "qload", nullptr, false, true, -1, GLIB_SC_SEQ_CONTINUE, false, 0, false},
    {"QuickLoadAnsweredNo", "qload", nullptr, true, true, 0, GLIB_SC_SEQ_CONTINUE, true, 0, false},
    {"QuickLoadAnsweredYesEndsTheRunWithTheLoadPending", "qload", nullptr, true, true, 1, GLIB_SC_SEQ_EXIT, true, 0,
     true},
};

// Each row's name becomes part of its test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, QuickRequestTest, ::testing::ValuesIn(kQuickCases),
                         [](const ::testing::TestParamInfo<QuickCase>& info) { return std::string(info.param.name); });

TEST_F(RequestProceduresTest, ReturnEndsTheRunOnlyForYesInAGameAndInAReplay) {
    Play([&] {
        PrepareConfigPictures();
        EveryFrame(FrameLimit("the question of the return to the title never answered"), [this] { script.Run(); });
        for (const int32_t memory : {0, 1}) {
            for (const bool yes : {false, true}) {
                SCOPED_TRACE(testing::Message() << "memory " << memory << ", yes " << yes);
                // The frame hook reaches the script through the fixture, so a new one put here is
                // the one it steps next.
                script = Script();
                script.Then(WaitQuestion()).Then(Answer(yes));
                GLIB_SC_SEQ_RESULT result = GLIB_SC_SEQ_ERROR;
                Story([&](const std::string&) {
                    // Set on the page and not before Story, so that the restart comes before it
                    // and cannot change it.
                    EXPECT_EQ(player->SetFlag("%memory%", memory), kGOk);
                    result = Request("return");
                    return GLIB_SC_SEQ_EXIT;
                });
                EXPECT_TRUE(script.Done());
                EXPECT_EQ(result, yes ? GLIB_SC_SEQ_EXIT : GLIB_SC_SEQ_CONTINUE);
            }
        }
    });
}

TEST_F(RequestProceduresTest, TheScreensAndTheSystemMenuGoOnAndDropTheRequestsPostedBehindThem) {
    const struct {
        const char* request;
        // Polled each frame until it returns true, when the screen or menu is up and can take
        // Escape.
        Script::Step shown;
        bool drops;
    } cases[] = {
        {"config", [this] { return Settled<AvgConfigPage_Screen>(); }, true},
        {"volume", [this] { return Settled<AvgConfigPage_Volume>(); }, true},
        {"RCsys",
         [this] {
             // The command is empty only when the menu is neither opening nor closing.
             AvgCommonMenu* menu = FindChild<AvgCommonMenu>(Root());
             return menu && menu->GetCommand().empty();
         },
         false},
    };
    Play([&] {
        PrepareConfigPictures();
        EveryFrame(FrameLimit("the screen or the menu never closed on Escape"), [this] { script.Run(); });
        for (const auto& c : cases) {
            SCOPED_TRACE(c.request);
            script = Script();
            script.Then(c.shown).Then([this] {
                // Posted while the screen is still open, so it is waiting when the screen's own
                // request ends.
                EXPECT_EQ(player->PostRequest("qload", nullptr), kGOk);
                Key(win::VK_ESCAPE);
                return true;
            });
            GLIB_SC_SEQ_RESULT result = GLIB_SC_SEQ_ERROR;
            std::string pendingAfter;
            Story([&](const std::string&) {
                result = Request(c.request);
                const char* pending = player->GetPendingRequest();
                // No pending request comes as null, from which a string cannot be built; it is
                // kept as an empty one.
                pendingAfter = pending ? pending : "";
                return GLIB_SC_SEQ_EXIT;
            });
            EXPECT_TRUE(script.Done());
            EXPECT_EQ(result, GLIB_SC_SEQ_CONTINUE);
            EXPECT_EQ(pendingAfter, c.drops ? "" : "qload");
        }
    });
}

}  // namespace
