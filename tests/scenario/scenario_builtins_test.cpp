/*
 * Plays small CSV sheets through the scenario player and checks what the built-in commands leave
 * behind: flags, database values, shown pages, director events and log entries. Most tests hand a
 * sheet and its start label to PlaySheet, while the first one appends, restarts and runs by hand
 * so that it can define flags in between. Pages pile up in the director, so a test that runs twice
 * clears them before it compares again.
 */
#include <gtest/gtest.h>

#include "foundation/cdb_data.h"
#include "scenario/cdb_read.h"
#include "tests/scenario/scenario_fixture.h"

namespace {

using ::testing::ElementsAre;
using BuiltinTest = ScenarioTest;

TEST_F(BuiltinTest, RandomAndDatabaseFlagCommands) {
    ASSERT_EQ(InitPlayer(), kGOk);
    ASSERT_EQ(player->GetTableCDB()->GetLongData("stats/max")->SetValue(42), kGOk);
    // The path has to hold a number already for $fcdb_set_global to write to it; the 1 differs
    // from the 42 expected later.
    ASSERT_EQ(player->GetGlobalCDB()->GetLongData("stats/seen")->SetValue(1), kGOk);
    ASSERT_EQ(AppendSheet("s",
                          "%line%,%seq%\n"
                          "1,@go\n"
                          "2,\"$frand r0, 0\"\n"
                          "3,\"$frand rx, abc\"\n"
                          "4,\"$frand r5, 5\"\n"
                          "5,\"$fcdb_get_table t, stats/max\"\n"
                          "6,\"$fcdb_get_table missing, stats/none\"\n"
                          "7,\"$fcdb_set_global stats/seen, t\"\n"
                          "8,\"$fcdb_set_local stats/none, 3\"\n"),
              kGOk);
    ASSERT_EQ(player->Restart("go"), kGOk);
    // Starting every flag at 9 tells a written 0 from an untouched flag: r0 and rx must drop to 0,
    // while the failed lookup must leave "missing" at 9.
    for (const char* name : {"r0", "rx", "r5", "t", "missing"}) player->DefineFlag(name, true, 9, true);
    ASSERT_EQ(player->Run(director.Get()), kGOk);
    EXPECT_EQ(player->GetFlag("r0"), 0);
    EXPECT_EQ(player->GetFlag("rx"), 0);
    EXPECT_GE(player->GetFlag("r5"), 0);
    EXPECT_LT(player->GetFlag("r5"), 5);
    EXPECT_EQ(player->GetFlag("t"), 42);
    EXPECT_EQ(player->GetFlag("missing"), 9);
    // Row 5 reads 42 from the table into t, and row 7 passes t by name, so the flag's value
    // replaces the 1 set above.
    EXPECT_EQ(FindCDBLong(player->GetGlobalCDB(), "stats/seen"), 42);
    // Setting a path that holds no number creates nothing.
    EXPECT_EQ(player->GetLocalCDB()->FindData("stats/none"), nullptr);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(BuiltinTest, ParameterCountsAreCheckedBeforeAnythingRuns) {
    ASSERT_EQ(PlaySheet("%line%,%seq%,%text%\n"
                        "1,@go,\n"
                        "2,\"$go a, b\",\n"
                        "3,$stand,\n"
                        "4,,stayed\n"
                        "10,*a,\n",
                        "go"),
              kGOk);
    // Had $go run in spite of its extra parameter, it would have jumped to *a at the end of the
    // sheet and this page would not appear. Both faulty rows are skipped and the run goes on.
    EXPECT_THAT(ShownTexts(), ElementsAre("stayed"));
    const auto log = TakeLog();
    ASSERT_EQ(log.size(), 2u);
    // The numbers are the count given and the count allowed: two parameters where $go takes one.
    EXPECT_NE(log[0].find("$go:パラメータの数が多すぎます(2/1)"), std::string::npos);
    EXPECT_NE(log[1].find("$stand:パラメータの数が不足しています"), std::string::npos);
}

TEST_F(BuiltinTest, EventReturnReturnsOnlyInReplay) {
    const std::string sheet =
        "%line%,%seq%,%text%\n"
        "1,@go,\n"
        "2,\"$gosub scene, back\",\n"
        "3,*back,\n"
        "4,,back\n"
        "10,&scene,\n"
        "11,$event_return,\n"
        "12,,scene goes on\n";
    ASSERT_EQ(PlaySheet(sheet, "go"), kGOk);
    // In normal play $event_return does nothing, so the scene shows its page before the story goes
    // on at *back.
    EXPECT_THAT(ShownTexts(), ElementsAre("scene goes on", "back"));
    director->pages.clear();
    ASSERT_EQ(player->Restart(nullptr), kGOk);
    // The last argument turns replay on. The sheet is still loaded from the first run, and now
    // $event_return leaves the scene before row 12.
    ASSERT_EQ(player->RunFromLabel(director.Get(), "go", true), kGOk);
    EXPECT_THAT(ShownTexts(), ElementsAre("back"));
}

TEST_F(BuiltinTest, MacroHandsItsArgumentsToTheDefines) {
    ASSERT_EQ(PlaySheet("%line%,%seq%,%text%\n"
                        "1,@go,\n"
                        "2,\"$macro hello, back, Mio, night\",\n"
                        "3,*back,\n"
                        "4,,[<!arg2>][<!arg3>]\n"
                        "10,&hello,\n"
                        "11,,<!arg1> says <!arg2>\n",
                        "go"),
              kGOk);
    // The macro's label and its return label are not counted, so arg1 is "Mio" and arg2 is
    // "night". The second page shows that the defines outlive the macro, and that arg3, which was
    // not passed, expands to nothing between its brackets.
    EXPECT_THAT(ShownTexts(), ElementsAre("Mio says night", "[night][]"));
}

TEST_F(BuiltinTest, UnknownCommandsGoToTheDirectorOrAreReportedInCheckMode) {
    ASSERT_EQ(PlaySheet("%line%,%seq%\n1,@go\n2,\"$Shake_Screen 3\"\n3,$menu_disable 1\n", "go"), kGOk);
    EXPECT_THAT(director->events, ElementsAre("init", "label:go", "command:$Shake_Screen", "command:$menu_disable",
                                              "term"));
    // Steps by hand to the row after the label, so that a single command can be executed in check
    // mode, which Run does not offer here.
    ASSERT_EQ(player->Restart("go"), kGOk);
    player->AdvanceLine();
    player->ClassifyLine();
    EXPECT_EQ(player->ExecSequenceCommand(true), GLIB_SC_SEQ_CONTINUE);
    const auto log = TakeLog();
    // The log was not taken after the normal run, so a single entry also shows that passing
    // unknown commands to the director reports nothing.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("未定義のシーケンスコマンドかも知れません:$Shake_Screen"), std::string::npos);
}

TEST_F(BuiltinTest, RequestProcDispatchesWhatWasPosted) {
    struct Proc : GLibUnknown<GLibScRequestProc> {
        std::string seen;
        GLIB_SC_SEQ_RESULT Invoke(const char* name, const char* param, IGScPlayer*) override {
            seen = std::string(name) + ":" + param;
            // The result passes through $request_proc and ends the run, which is why the page on
            // row 7 is not shown.
            return GLIB_SC_SEQ_EXIT;
        }
    };
    ref_ptr<Proc> proc(new Proc());
    ASSERT_EQ(InitPlayer(), kGOk);
    ASSERT_EQ(player->RegisterRequestProc("save", proc.Get()), kGOk);
    ASSERT_EQ(PlaySheet("%line%,%seq%,%text%\n"
                        "1,@go,\n"
                        "2,$request_disable,\n"
                        "3,\"$request save, ignored\",\n"
                        "4,$request_enable,\n"
                        "5,\"$request save, 3\",\n"
                        "6,$request_proc,\n"
                        "7,,never\n",
                        "go"),
              kGOk);
    // The request on row 3 was posted while requests were disabled and is dropped, not kept for
    // later; only the one from row 5 reaches the proc, with its parameter as text.
    EXPECT_EQ(proc->seen, "save:3");
    EXPECT_TRUE(director->pages.empty());
    EXPECT_TRUE(player->IsCallStackEmpty());
}

}  // namespace
