/*
 * Checks what the player tells developers about itself: the state dump with its selectable
 * sections, and the script errors with their position, sent to a stream, a message box or
 * log_script.txt. SetUp loads one sheet "s" in which top calls mid and mid calls deep, so a page
 * shown in deep has three frames below it on the stack. Dump() turns the flag bits into readable
 * text, while the error tests move the player with GoLabel and then log a message.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "foundation/cdb_data.h"
#include "tests/scenario/scenario_fixture.h"

namespace {

class DiagnosticsTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        // Opens no sheets from the scenario folder, so "s", appended next, is the one sheet the
        // labels can come from.
        ASSERT_EQ(InitPlayer(false), kGOk);
        ASSERT_EQ(AppendSheet("s",
                              "%line%,%seq%,%name%,%text%\n"
                              "10,@top,,\n"
                              "11,\"$gosub mid, back\",,\n"
                              "12,*back,,\n"
                              "20,&mid,,\n"
                              "21,\"$gosub deep, more\",,\n"
                              "22,*more,,\n"
                              "30,&deep,,\n"
                              "31,,花子,最後の頁\n"),
                  kGOk);
    }
    std::string Dump(uint32_t flags) {
        ref_ptr<GLibMemStream> out(new GLibMemStream());
        EXPECT_EQ(player->DumpState(out.Get(), flags), kGOk);
        // Writing left the stream position at the end; the rewind below is needed before reading,
        // and the string is given its full size first because Read fills it in place.
        std::string text(out->GetSize(), '\0');
        out->Seek(0);
        out->Read(text.data(), uint32_t(text.size()));
        return Utf8(text);
    }
};

TEST_F(DiagnosticsTest, CallStackSectionMarksTheInnermostFrame) {
    EXPECT_EQ(Dump(0), "");
    EXPECT_EQ(Dump(kDumpCallStack), "\n[シーケンス情報]\n");

    std::string during;
    director->onShowPage = [&](RecordingDirector&) {
        // Needs CP932 bytes like other text in the nodes, because Dump() decodes the whole output
        // from Shift-JIS.
        EXPECT_EQ(player->GetLocalCDB()->GetStringData("system/chaptor/title")->SetString(ToSheetBytes("序章").c_str()),
                  kGOk);
        during = Dump(kDumpCallStack);
        return GLIB_SC_SEQ_CONTINUE;
    };
    ASSERT_EQ(player->Restart("top"), kGOk);
    ASSERT_EQ(player->Run(director.Get()), kGOk);
    EXPECT_EQ(during,
              "\n[シーケンス情報]\n"
              "[  00] ラベル:top.back 行番号:12 （章タイトル:\"序章\"） \n"
              "[  01] ラベル:mid.more 行番号:22 （章タイトル:\"序章\"） \n"
              "[★02] ラベル:deep 行番号:31 （章タイトル:\"序章\"） \n");
}

// Adds pages 0 to 14 and expects the newest first, so entry i holds 14 - i: [00] is 14, [09] is 5,
// and there is no [10].
TEST_F(DiagnosticsTest, HistorySummaryListsTheTenNewest) {
    for (int i = 0; i < 15; ++i) {
        ref_ptr<IGCDBNode> page(new GLibCDBNode());
        ASSERT_EQ(page->GetStringData("text/name")->SetString("n"), kGOk);
        ASSERT_EQ(page->GetStringData("text/text")->SetString(std::to_string(i).c_str()), kGOk);
        ASSERT_EQ(player->AddHistory(page.Get(), true), kGOk);
    }
    const std::string dump = Dump(kDumpHistory);
    // rfind with position 0 can match just at the start, so this tests that the dump begins with
    // the text.
    EXPECT_EQ(dump.rfind("\n[ヒストリー要約]\n[00]n　14\n[01]n　13\n", 0), 0u) << dump;
    EXPECT_NE(dump.find("[09]n　5\n"), std::string::npos);
    EXPECT_EQ(dump.find("[10]"), std::string::npos);
}

TEST_F(DiagnosticsTest, SectionsComeInTheirOrder) {
    // The bits are named in a different order from the headings, to show that the sections follow
    // a fixed order.
    const std::string dump = Dump(kDumpSystem | kDumpLocal | kDumpHistory | kDumpPage | kDumpTable | kDumpGlobal |
                                  kDumpPrevPage | kDumpCallStack);
    std::vector<size_t> at;
    for (const char* heading : {"[シーケンス情報]", "[現在のページ情報]", "[一つ前のページ情報]", "[ヒストリー要約]",
                                "[ローカルCDB]", "[グローバルCDB]", "[テーブルCDB]", "[システムCDB]"})
        at.push_back(dump.find(heading));
    // Has to come before the sort check: npos is the largest size_t, so a missing last heading
    // would still count as sorted.
    for (size_t i = 0; i < at.size(); ++i) ASSERT_NE(at[i], std::string::npos) << i;
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
}

// The percent sign shows that the message is not used as a format string. Before a label is
// entered there is no position prefix; after GoLabel("mid") it is s(4):20, the fourth row of the
// sheet, numbered 20.
TEST_F(DiagnosticsTest, ScriptErrorsCarryThePositionAndStayVerbatim) {
    player->SetErrorLog(log.Get(), true);
    ASSERT_EQ(player->ScriptErrorLog("100% sure"), kGOk);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"100% sure"});
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"100% sure"});

    ASSERT_EQ(player->GoLabel("mid"), kGOk);
    ASSERT_EQ(player->ScriptErrorLog("x"), kGOk);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"[s(4):20] x"});
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"[s(4):20] x"});
    // Without a stream and with boxes off, the message must not reach the screen; the next test
    // shows that the log file takes it.
    player->SetErrorLog(nullptr, false);
    ASSERT_EQ(player->ScriptErrorLog("gone"), kGOk);
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(DiagnosticsTest, PlayersGetScriptErrorsInTheirLogAndOnlyDevelopmentBuildsShowThem) {
    const auto logged = [this] {
        // Reads the file anew at each call; if it does not exist the result is an empty string.
        std::ifstream in(gameFolder + "/log_script.txt", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // A player as it starts: no stream, and boxes only in a development build.
    ref_ptr<GLibScenario> fresh(new GLibScenario());
    ASSERT_EQ(fresh->ScriptErrorLog("first"), kGOk);
    EXPECT_EQ(TakeBoxes(), kDevelopmentBuild ? std::vector<std::string>{"first"} : std::vector<std::string>{});
    EXPECT_EQ(logged(), kDevelopmentBuild ? "" : "first\n");
    // With no stream and reports hidden the log takes them in any build; another player
    // starts the file afresh.
    player->SetErrorLog(nullptr, false);
    ASSERT_EQ(player->GoLabel("mid"), kGOk);
    ASSERT_EQ(player->ScriptErrorLog("second"), kGOk);
    EXPECT_EQ(logged(), "[s(4):20] second\n");
}

TEST_F(DiagnosticsTest, FrameWithoutASheetIsLoggedAsMemory) {
    EXPECT_EQ(player->GoLabel("nowhere"), kGFail);  // leaves its fresh frame on the stack
    // Discards whatever the failed jump logged, so the next TakeLog holds just the message under
    // test.
    TakeLog();
    ASSERT_EQ(player->ScriptErrorLog("e"), kGOk);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"[memory(-1):0] e"});
}

TEST_F(DiagnosticsTest, DumpToFileWritesOrFails) {
    // The relative path lands in the game folder, which SetUp made the current one. Missing
    // folders are not created, so the last call fails.
    EXPECT_EQ(player->DumpToFile("dump.txt", kDumpCallStack), kGOk);
    std::ifstream in("dump.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(Utf8(text), "\n[シーケンス情報]\n");
    EXPECT_EQ(player->DumpToFile("no/such/folder/dump.txt", kDumpCallStack), kGFail);
}

}  // namespace
