// The debug link mode of a running player, through a real socket in a runtime folder of
// the test's own, with messages sent from another thread and by brovel-link.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/link_socket.h"
#include "scenario/cdb_read.h"
#include "scenario/debug_link_data.h"
#include "tests/platform/scoped_env.h"
#include "tests/scenario/app_scenario_fixture.h"
#include "tests/scenario/scenario_fixture.h"
#include "platform/testing/tool_run.h"
#include "tests/support/wait_until.h"

namespace {

namespace fs = std::filesystem;
using runtime_testing::ScriptedApp;

const std::string kBegin = "###AVG_DEBUG_EXCEL_DATA_BEGIN###";
const std::string kEnd = "###AVG_DEBUG_EXCEL_DATA_END###";

class DebugLinkTest : public AppScenarioTest {
protected:
    // The members below are initialised before this body runs, so XDG_RUNTIME_DIR already names
    // the folder when it is created. The chmod makes it private to its owner whatever the umask,
    // as a runtime folder has to be.
    DebugLinkTest() {
        fs::create_directory(runtime);
        chmod(runtime.c_str(), 0700);
        WriteTable("_project.csv", "%filename%,%macro%\nmain,\nscene,\n");
        WriteTable("scene.csv",
                   "%line%,%seq%,%bg%,%music%,%st0_name%,%text%\n"
                   "10,@top,,,,\n"
                   "20,,3,\"7,-500\",\"hana,school\",一\n"
                   "30,*mid,,,,\n"
                   "40,,,,\"hana,\",二\n"
                   "50,,,,,三\n");
    }

    std::string SocketPath() { return platform::LinkSocketPath(gameFolder).value_or("none"); }
    // The player's answer, or why the message did not reach it.
    std::string Send(const std::string& message) {
        std::string answer, why;
        // The "unsent: " prefix keeps a failed delivery apart from a refusal, which is an answer
        // the player itself gave.
        return platform::SendLinkMessage(SocketPath(), message, answer, &why) ? answer : "unsent: " + why;
    }
    // Waits (in real time, from the sender's thread) until the player has shown that many pages.
    bool AwaitPages(size_t count) {
        return brovel_test::WaitUntil([&] { return pagesShown >= count; });
    }

    // Has to stay declared before runtimeEnv, which reads it during initialisation.
    std::string runtime = gameFolder + "/run";
    ScopedEnv runtimeEnv{"XDG_RUNTIME_DIR", runtime};
    // Atomic because the page hook raises it on the thread that runs the player while the sender
    // thread polls it.
    std::atomic<size_t> pagesShown{0};
};

TEST_F(DebugLinkTest, TheLinkPlaysWhatItsUserSendsAndRefusesTheRest) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // brovel-link reads it.
    std::ofstream(gameFolder + "/test.csv", std::ios::binary)
        << kBegin << "\r\nexec_this\r\nbegin\r\n%line%,%seq%,%text%\r\n\r\n10,,リンクのテスト。\r\nend\r\n" << kEnd;
    director->keepPageNodes = true;
    std::string captionWhilePlaying;
    director->onShowPage = [&](RecordingDirector&) {
        captionWhilePlaying = h.Window()->caption;
        ++pagesShown;
        return GLIB_SC_SEQ_CONTINUE;
    };
    // The sender thread alone writes answers and sent, without a lock; they may be read only after
    // the join.
    std::vector<std::string> answers;
    platform::ToolRun sent;
    // Started before Run because ExecDebugData keeps the calling thread until link mode ends, so
    // the messages have to come from elsewhere.
    std::thread sender([&] {
        if (!brovel_test::WaitUntil([&] { return fs::exists(SocketPath()); })) {
            ADD_FAILURE() << "the link never opened";
            return;
        }
        // One byte over the limit, 4194305 spaces. The text has no markers either, yet the answer
        // names the size, so the size is checked first.
        answers.push_back(Send(std::string(kDebugDataMaxBytes + 1, ' ')));
        answers.push_back(Send("exec_this\r\n" + kEnd));
        sent = platform::RunTool(platform::BuiltTool("brovel-link"), {"test.csv", "--utf8"}, gameFolder);
        // Each wait lets the previous message finish its pages before the next is sent: one page
        // from the sent sheet, then two from exec_from, making 3.
        AwaitPages(1);
        answers.push_back(Send(kBegin + "\r\nexec_from,scene,6\r\n" + kEnd));
        AwaitPages(3);
        // Both markers are present, so the link accepts this, but the bare LF after the begin
        // marker makes it malformed when parsed.
        answers.push_back(Send(kBegin + "\n" + kEnd));
    });
    std::string caption, captionAfter;
    Run([&](ScriptedApp&) {
        caption = h.Window()->caption;
        ASSERT_EQ(player->ExecDebugData(director.Get()), kGOk);
        captionAfter = h.Window()->caption;
    });
    sender.join();

    // Five messages were sent but only four answers are listed, since the reply to brovel-link is
    // in sent.out.
    EXPECT_EQ(answers, (std::vector<std::string>{"refused: the message is larger than 4194304 bytes",
                                                 "refused: not debug data (a start or end marker is missing)",
                                                 "accepted", "accepted"}));
    EXPECT_EQ(sent.status, 0) << sent.err;
    EXPECT_EQ(sent.out, "accepted\n");
    ASSERT_EQ(director->pages.size(), 3u);
    EXPECT_EQ(Utf8(director->pages[0].text), "リンクのテスト。");
    // The rows above the start give the scene: the nearest background, music and clothes.
    IGCDBNode* scene = director->pageNodes[1].Get();
    EXPECT_EQ(FindCDBLong(scene, "plane/bg/no"), 3);
    EXPECT_EQ(FindCDBLong(scene, "plane/bg/plane_info/alpha"), 255);
    EXPECT_EQ(FindCDBLong(scene, "music/no"), 7);
    EXPECT_EQ(FindCDBLong(scene, "music/volume"), -500);
    EXPECT_EQ(FindCDBString(scene, "cloth_info/hana"), "school");
    EXPECT_EQ(Utf8(director->pages[2].text), "三");
    // The malformed message ended the mode with its report; the socket went with it.
    std::vector<std::string> boxes;
    for (const std::string& box : h.boxes) boxes.push_back(Utf8(box));
    EXPECT_EQ(boxes, std::vector<std::string>{"デバッグデータの形式が異常です"});
    // symlink_status examines the directory entry itself without following a link, so even a
    // dangling link left at the path would fail this.
    EXPECT_FALSE(fs::exists(fs::symlink_status(SocketPath())));
    EXPECT_EQ(Send(kBegin + "\r\n" + kEnd), "unsent: no player of this game folder is in link mode");
    EXPECT_EQ(captionWhilePlaying, "GLibScenarioTest");
    EXPECT_EQ(captionAfter, caption);
}

// No sender thread runs here, so the button release alone has to bring ExecDebugData back. Both
// button events are given before the call, with times 20 and 60 past the current one, so they are
// still ahead when the link starts waiting. Unlike the end through a malformed message, this one
// shows no box.
TEST_F(DebugLinkTest, ReleasingTheMiddleButtonLeavesTheWaitingLinkMode) {
    Run([&](ScriptedApp& app) {
        Activate(app);
        h.Button(platform::InputEvent::kMiddle, true, h.Now() + 20);
        h.Button(platform::InputEvent::kMiddle, false, h.Now() + 60);
        const std::string caption = h.Window()->caption;
        ASSERT_EQ(player->ExecDebugData(director.Get()), kGOk);
        EXPECT_EQ(h.Window()->caption, caption);
    });
    EXPECT_TRUE(h.boxes.empty());
    EXPECT_TRUE(director->pages.empty());
    EXPECT_FALSE(fs::exists(fs::symlink_status(SocketPath())));
}

}  // namespace
