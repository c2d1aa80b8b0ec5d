/*
 * Runs sheets from a start label and checks where control goes and what is left when the run is
 * over. The tests prepare the player with InitPlayer, take rows from AppendSheet or a project from
 * InstallProject, choose a label, then call Run; the recording director collects pages and events
 * meanwhile. Afterwards they look at page texts, flags, the log and "exit/code" in the system
 * node. Run returns kGOk here even where the script has faults, so those are checked through the
 * log.
 */
#include <gtest/gtest.h>

#include "foundation/cdb_data.h"
#include "scenario/cdb_read.h"
#include "tests/scenario/scenario_fixture.h"

namespace {

using ::testing::ElementsAre;
using RunnerTest = ScenarioTest;

std::vector<std::string> PageTexts(const RecordingDirector& director) {
    std::vector<std::string> texts;
    for (const auto& page : director.pages) texts.push_back(Utf8(page.text));
    return texts;
}

TEST_F(RunnerTest, StoryRunsThroughGosubGoAndExit) {
    InstallProject("story");
    ASSERT_EQ(InitPlayer(), kGOk);
    ASSERT_EQ(player->Restart("start"), kGOk);
    ASSERT_EQ(player->Run(director.Get()), kGOk);

    EXPECT_THAT(PageTexts(*director), ElementsAre("おはよう、太郎。", "今日は東京, 日本へ行こう。", "やあ。", "もう一度。",
                                                   "戻ってきた。", "第二章だ。"));
    const auto& pages = director->pages;
    EXPECT_EQ(pages[0].label, "start");
    EXPECT_EQ(pages[0].line, 20);
    EXPECT_EQ(Utf8(pages[0].name), "花子");
    // The continuation row keeps the line of its block, which is already read.
    EXPECT_EQ(pages[1].line, 20);
    EXPECT_TRUE(pages[1].read);
    EXPECT_FALSE(pages[0].read);
    EXPECT_EQ(pages[2].label, "greet");
    EXPECT_EQ(pages[3].label, "greet.more");
    EXPECT_EQ(pages[4].label, "start.after");

    // Entering a label is recorded ahead of its page, and so is coming back to start.after. The
    // events init and term frame the run once.
    EXPECT_THAT(director->events, ElementsAre("init", "label:start", "page", "page", "label:greet", "page",
                                              "label:greet.more", "page", "label:start.after", "page",
                                              "label:chapter2", "page", "term"));
    EXPECT_EQ(FindCDBString(system.Get(), "exit/code"), "good");
    EXPECT_EQ(player->GetFlag("score"), 7);
    EXPECT_EQ(player->GetDirector(), nullptr);
    EXPECT_EQ(player->GetRunDepth(), 0);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_TRUE(TakeBoxes().empty());

    // Read marks hold the highest line shown per label; a second run reads every page as read.
    EXPECT_EQ(FindCDBLong(player->GetGlobalCDB(), "labels/start"), 20);
    EXPECT_EQ(FindCDBLong(player->GetGlobalCDB(), "labels/greet.more"), 230);
    director->pages.clear();
    ASSERT_EQ(player->Restart("start"), kGOk);
    ASSERT_EQ(player->Run(director.Get()), kGOk);
    for (const auto& page : director->pages) EXPECT_TRUE(page.read) << page.line;
}

TEST_F(RunnerTest, BlockEndsFollowTheLabelKind) {
    ASSERT_EQ(InitPlayer(), kGOk);
    ASSERT_EQ(AppendSheet("s",
                          "%line%,%seq%,%text%\n"
                          "10,@a,\n"
                          "11,,a1\n"
                          "20,@b,\n"  // a big label runs on into the next big label
                          "21,,b1\n"
                          "30,&c,\n"  // ... but not into a sub label
                          "31,,c1\n"
                          "40,@d,\n"  // a sub label ends at a big label
                          "41,,d1\n"
                          ",,\n"
                          "50,@e,\n"
                          "51,,e1\n"
                          ",#comment without a line ends the block,\n"
                          "52,,never\n"),
              kGOk);
    const struct {
        const char* label;
        std::vector<std::string> texts;
    } cases[] = {
        {"a", {"a1", "b1"}},
        {"c", {"c1"}},
        {"d", {"d1"}},
        {"e", {"e1"}},
    };
    for (const auto& c : cases) {
        director->pages.clear();
        ASSERT_EQ(player->Restart(nullptr), kGOk);
        ASSERT_EQ(player->GoLabelEx(c.label), kGOk);
        ASSERT_EQ(player->Run(director.Get()), kGOk);
        EXPECT_EQ(PageTexts(*director), c.texts) << c.label;
        EXPECT_TRUE(player->IsCallStackEmpty());
        // The run ended by returning: no exit code was written.
        EXPECT_EQ(system->FindData("exit/code"), nullptr);
    }
}

TEST_F(RunnerTest, CommandsStoreTheirTokensAndUnknownOnesReachTheDirector) {
    ASSERT_EQ(InitPlayer(), kGOk);
    ASSERT_EQ(AppendSheet("s",
                          "%line%,%seq%,%text%\n"
                          "10,@a,\n"
                          "11,\"$Custom one, \"\"t w o\"\"\",\n"
                          "12,\"$broken \"\"open\",\n"
                          "13,$last,\n"),
              kGOk);
    std::vector<std::vector<std::string>> seen;
    director->onGameCommand = [&](RecordingDirector&, IGCDBNode* page) {
        std::vector<std::string> tokens{FindCDBString(page, "sequence/command")};
        auto* params = static_cast<IGCDBDataStringArray*>(page->FindData("sequence/param"));
        for (uint32_t i = 0; params && i < params->GetCount(); ++i) tokens.emplace_back(params->GetAt(int32_t(i)));
        seen.push_back(tokens);
        return GLIB_SC_SEQ_CONTINUE;
    };
    ASSERT_EQ(player->GoLabel("a"), kGOk);
    ASSERT_EQ(player->Run(director.Get()), kGOk);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], (std::vector<std::string>{"$Custom", "one", "t w o"}));
    // A quote left open is logged, and the command still reaches the director, with its name and
    // no parameters.
    EXPECT_EQ(seen[1], (std::vector<std::string>{"$broken"}));
    EXPECT_EQ(seen[2], (std::vector<std::string>{"$last"}));
    const auto logged = TakeLog();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "[s(3):12] 書式エラー [$broken \"open]");
}

TEST_F(RunnerTest, AnExitFromTheDirectorEndsTheRunWithAnEmptyCode) {
    ASSERT_EQ(InitPlayer(), kGOk);
    ASSERT_EQ(AppendSheet("s", "%line%,%seq%,%text%\n10,@a,\n11,$stop,\n12,,after\n20,,p2\n"), kGOk);
    ASSERT_EQ(system->GetStringData("exit/code")->SetString("old"), kGOk);
    director->onGameCommand = [](RecordingDirector&, IGCDBNode*) { return GLIB_SC_SEQ_EXIT; };
    ASSERT_EQ(player->GoLabel("a"), kGOk);
    ASSERT_EQ(player->Run(director.Get()), kGOk);
    EXPECT_TRUE(director->pages.empty());
    // The command's exit keeps the code already in the system node.
    EXPECT_EQ(FindCDBString(system.Get(), "exit/code"), "old");

    director->onGameCommand = nullptr;
    director->onShowPage = [](RecordingDirector&) { return GLIB_SC_SEQ_EXIT; };
    ASSERT_EQ(player->GoLabel("a"), kGOk);
    ASSERT_EQ(player->Run(director.Get()), kGOk);
    EXPECT_EQ(director->pages.size(), 1u);
    EXPECT_EQ(FindCDBString(system.Get(), "exit/code"), "");
}

TEST_F(RunnerTest, OutermostRunResetsPlayStates) {
    ASSERT_EQ(InitPlayer(), kGOk);
    ASSERT_EQ(AppendSheet("s", "%line%,%seq%,%text%\n10,@a,\n11,,p\n"), kGOk);
    int32_t stateDuringPage = -1;
    // The state is 1 before the run and 0 on the page, so it is reset at the start; the page sets
    // it to 1 again and it is 0 afterwards, so it is reset at the end too.
    director->onShowPage = [&](RecordingDirector&) {
        stateDuringPage = FindCDBLong(system.Get(), "avg/auto_play/state");
        EXPECT_EQ(system->GetLongData("avg/auto_play/state")->SetValue(1), kGOk);
        return GLIB_SC_SEQ_CONTINUE;
    };
    ASSERT_EQ(system->GetLongData("avg/auto_play/state")->SetValue(1), kGOk);
    ASSERT_EQ(player->GoLabel("a"), kGOk);
    ASSERT_EQ(player->Run(director.Get()), kGOk);
    EXPECT_EQ(stateDuringPage, 0);
    EXPECT_EQ(FindCDBLong(system.Get(), "avg/auto_play/state"), 0);
}

TEST_F(RunnerTest, FlagCommandsReportFaultsAndKeepTheFlag) {
    InstallProject("story");
    ASSERT_EQ(InitPlayer(), kGOk);
    ASSERT_EQ(AppendSheet("f",
                          "%line%,%seq%\n"
                          "10,@f\n"
                          "11,\"$fset score, 3\"\n"
                          "12,\"$fmod score, 7\"\n"  // 7 mod 3
                          "13,\"$fset count, 0\"\n"
                          "14,\"$fdiv score, count\"\n"
                          "15,\"$fmod count, 5\"\n"
                          "16,\"$fset count, -2147483648\"\n"
                          "17,\"$fdiv count, -1\"\n"
                          "18,\"$fadd Gbig, 2147483647\"\n"
                          "19,\"$fadd score, nosuchflag\"\n"
                          "20,$go\n"),
              kGOk);
    ASSERT_EQ(player->GoLabel("f"), kGOk);
    // The sheet holds commands and no pages, so it runs without a director.
    ASSERT_EQ(player->Run(nullptr), kGOk);
    EXPECT_EQ(player->GetFlag("score"), 1);
    EXPECT_EQ(player->GetFlag("count"), INT32_MIN);
    // Addition wraps around without a log entry, unlike the division: from a starting value of 7,
    // 7 + 2147483647 gives INT32_MIN + 6.
    EXPECT_EQ(player->GetFlag("Gbig"), INT32_MIN + 6);
    const auto logged = TakeLog();
    ASSERT_EQ(logged.size(), 4u);
    EXPECT_EQ(logged[0], "[f(5):14] $fdiv:0で割ることはできません(score)");
    EXPECT_EQ(logged[1], "[f(6):15] $fmod:0で割ることはできません(count)");
    EXPECT_EQ(logged[2], "[f(8):17] $fdiv:計算結果が範囲を超えています(count)");
    EXPECT_EQ(logged[3], "[f(11):20] $go:パラメータの数が不足しています");
}

}  // namespace
