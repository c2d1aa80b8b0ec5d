// The scenario check and the sheet editor's link, reached through the title's dispatcher
// in a copy of the demo game's folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "game/hero_name/name_entery_query_window.h"
#include "platform/link_socket.h"
#include "runtime/ig_app.h"
#include "scenario/cdb_read.h"
#include "scenario/scenario_messages.h"
#include "tests/game/demo_app_fixture.h"
#include "tests/game/game_ui_fixture.h"
#include "tests/platform/scoped_env.h"

namespace {

namespace fs = std::filesystem;
using demo_app::App;
using game_ui_test::GameUiTest;

// Each test books key taps, looks and a window close at future times on the harness clock, then
// makes one blocking DispatchTitleChoice call during which they fall due. Choices 14 and 15 write
// a check report and return after a key; 16 and 17 keep reopening the link until the window
// closes. Callbacks therefore store what they see in locals, and the expectations follow once the
// call has ended. The fixture points XDG_RUNTIME_DIR at a folder of its own, so the link's socket
// is looked for there.
const char kYamada[] = "\x8E\x52\x93\x63";  // 山田
// Both names are written as Shift-JIS bytes, so they do not depend on the encoding of this source
// file.
const char kTaro[] = "\x91\xBE\x98\x59";    // 太郎

// A file that cannot be opened reads as an empty string, so a report that was not written fails
// the heading check.
std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class AuthorModesTest : public demo_app::DemoAppTest {
protected:
    AuthorModesTest() {
        fs::create_directory(runtime_);
        // A runtime directory must be open to its owner alone. The mode is set explicitly because
        // create_directory leaves it to the umask.
        chmod(runtime_.c_str(), 0700);
    }

    bool LinkOpen() {
        const std::optional<std::string> socket = platform::LinkSocketPath(fs::current_path().string());
        // symlink_status looks at the entry itself and does not follow a link. Having no socket
        // path at all counts as closed.
        return socket && fs::exists(fs::symlink_status(*socket));
    }
    // Leaves the link mode as its user does, by releasing Backspace.
    void LeaveLinkAt(uint32_t ms) { TapKeyAt(ms, win::VK_BACK); }
    // Answers every name question that comes up, in every frame from now on, with its button.
    void AnswerNameQuestions(int32_t answer) {
        At(h.Now() + kFrameMs, [this, answer] {
            auto* question = GameUiTest::FindChild<NameEnteryQueryWindow>(h.app->GetRootJob());
            // The insert comes last in the chain, so a window is recorded only once it is ready
            // for an answer. Tested earlier, a window still hidden would be marked as answered and
            // never clicked.
            if (question && question->IsVisible() && question->GetCommand().empty() &&
                question->GetAnswer() == NameEnteryQueryWindow::kNone && questions.insert(question).second) {
                const GPoint p = GameUiTest::CentreOf(question->GetButton(answer));
                ClickAt(h.Now(), p.x, p.y);
            }
            // Books the next look one frame ahead, so this is a repeating timer and not a nested
            // recursion.
            AnswerNameQuestions(answer);
        });
    }
    IGCDBNode* Local() { return h.app->GetPlayer()->GetLocalCDB(); }
    IGCDBNode* Global() { return h.app->GetPlayer()->GetGlobalCDB(); }
    IGCDBNode* System() { return h.app->GetPlayer()->GetSystemCDB(); }
    void SetNames(IGCDBNode* node, const char* path, const char* family, const char* given) {
        ASSERT_EQ(node->GetStringData((std::string(path) + "/last").c_str())->SetString(family), kGOk);
        ASSERT_EQ(node->GetStringData((std::string(path) + "/first").c_str())->SetString(given), kGOk);
    }
    // Joins the two parts with a slash, so a pair that has been emptied reads as "/".
    std::string Name(IGCDBNode* node, const char* path) {
        return FindCDBString(node, (std::string(path) + "/last").c_str()) + "/" +
               FindCDBString(node, (std::string(path) + "/first").c_str());
    }

    std::set<NameEnteryQueryWindow*> questions;

private:
    // Must stay declared before runtimeEnv_, which is initialised from it.
    std::string runtime_ = Path("run").string();
    ScopedEnv runtimeEnv_{"XDG_RUNTIME_DIR", runtime_};
};

TEST_F(AuthorModesTest, TheCheckWritesItsReportAndTheTitleComesBackAfterAKey) {
    const struct {
        int32_t choice;
        int64_t fileCheck;
    } cases[] = {{14, 1}, {15, 0}};
    Play([&](App& app) {
        ASSERT_GE(app.InitFromConfig(), 0);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.choice);
            // Without this, the report of the first case could satisfy the checks of the second.
            fs::remove("debug.txt");
            const uint32_t before = h.Now();
            // Ten taps, one per second. The first comes 1000 ms after the start, so an earlier
            // return would mean that the report did not wait, and one after 10000 ms that the taps
            // did not end it.
            for (uint32_t t = 1000; t <= 10000; t += 1000) TapKeyAt(before + t, win::VK_SPACE);
            EXPECT_TRUE(app.DispatchTitleChoice(c.choice));
            EXPECT_GE(h.Now() - before, 1000u) << "the report waited for a key";
            EXPECT_LT(h.Now() - before, 10000u);
            EXPECT_EQ(FindCDBLong(System(), "check_avg/behavior/check_fileexist"), c.fileCheck);
            const std::string report = ReadFile("debug.txt");
            // rfind with position 0 can match only at the very start, so the report has to begin
            // with this heading.
            EXPECT_EQ(report.rfind(kMsgCheckScriptHeading, 0), 0u);
            EXPECT_EQ(report.find(kMsgCheckFileHeading) != std::string::npos, c.fileCheck == 1);
            // The taps still due are spent before the next case.
            while (h.Now() < before + 10100) app.Step();
        }
        EXPECT_TRUE(h.boxes.empty()) << h.boxes.front();
    });
}

TEST_F(AuthorModesTest, TheLinkWithNamesEmptiedStartsAgainWhenLeftAndOnlyAQuitEndsIt) {
    Play([&](App& app) {
        ASSERT_GE(app.InitFromConfig(), 0);
        SetNames(Local(), "namemod/default", kYamada, kTaro);
        SetNames(Global(), "namemod/last_enter", kYamada, kTaro);
        ASSERT_EQ(Local()->GetStringData("namemod/current/first")->SetString(kTaro), kGOk);
        const uint32_t t = h.Now();
        bool openFirst = false, openAgain = false;
        std::string namesWhileOpen, namesAfterLeaving, sharedName;
        At(t + 3000, [&] {
            openFirst = LinkOpen();
            namesWhileOpen = Name(Global(), "namemod/last_enter");
            sharedName = FindCDBString(System(), "namemod/current/first");
            // Filled in again during the first round, so that finding the names empty at t + 6000
            // proves that the second round emptied them too.
            SetNames(Global(), "namemod/last_enter", kYamada, kTaro);
        });
        LeaveLinkAt(t + 3500);
        At(t + 6000, [&] {
            openAgain = LinkOpen();
            namesAfterLeaving = Name(Global(), "namemod/last_enter");
        });
        // The link is seen at 3000, left at 3500, seen again at 6000 and closed at 6500. Leaving
        // by key does not end the dispatch; the close does, by way of the exception expected
        // below.
        h.Close(t + 6500);
        EXPECT_THROW(app.DispatchTitleChoice(16), GLibAppQuitException);
        EXPECT_TRUE(openFirst);
        EXPECT_TRUE(openAgain);
        // Emptied at the start of each round.
        EXPECT_EQ(namesWhileOpen, "/");
        EXPECT_EQ(namesAfterLeaving, "/");
        EXPECT_EQ(Name(Local(), "namemod/default"), "/");
        EXPECT_EQ(sharedName, kTaro) << "the player's names are what the pages read";
        EXPECT_TRUE(questions.empty());
        EXPECT_TRUE(h.boxes.empty()) << h.boxes.front();
    });
    EXPECT_FALSE(LinkOpen());
}

TEST_F(AuthorModesTest, TheLinkWithTheNameAskedAsksItOnceAndKeepsTheNameEntered) {
    Play([&](App& app) {
        ASSERT_GE(app.InitFromConfig(), 0);
        // The default pair differs from the last entered one in its given name, so the final check
        // on namemod/current can tell which of them was kept.
        SetNames(Local(), "namemod/default", kYamada, kYamada);
        SetNames(Global(), "namemod/last_enter", kYamada, kTaro);
        AnswerNameQuestions(NameEnteryQueryWindow::kKeep);
        const uint32_t t = h.Now();
        bool openFirst = false, openAgain = false;
        At(t + 5000, [&] { openFirst = LinkOpen(); });
        LeaveLinkAt(t + 5500);
        At(t + 9000, [&] { openAgain = LinkOpen(); });
        h.Close(t + 9500);
        EXPECT_THROW(app.DispatchTitleChoice(17), GLibAppQuitException);
        EXPECT_TRUE(openFirst);
        EXPECT_TRUE(openAgain);
        // The set holds one entry per window answered, and the second round had been running since
        // the key at t + 5500.
        EXPECT_EQ(questions.size(), 1u) << "asked in the first round only";
        EXPECT_EQ(Name(Local(), "namemod/default"), "/");
        EXPECT_EQ(Name(Global(), "namemod/last_enter"), std::string(kYamada) + "/" + kTaro);
        EXPECT_EQ(Name(System(), "namemod/current"), std::string(kYamada) + "/" + kTaro);
        EXPECT_EQ(FindCDBLong(System(), "namemod/enable"), 1);
        EXPECT_TRUE(h.boxes.empty()) << h.boxes.front();
    });
}

TEST_F(AuthorModesTest, ALinkThatCannotOpenIsReportedOnceAndTheTitleComesBack) {
    // Something that is not the link's socket stands where the socket would be made.
    std::ofstream(*platform::LinkSocketPath(fs::current_path().string())) << "not a socket";
    Play([&](App& app) {
        ASSERT_GE(app.InitFromConfig(), 0);
        // With no link to stay in, the same choice returns true instead of running until a quit. A
        // single message box shows that the failure is not reported again round after round.
        EXPECT_TRUE(app.DispatchTitleChoice(16));
        EXPECT_EQ(h.boxes.size(), 1u);
    });
}

}  // namespace
