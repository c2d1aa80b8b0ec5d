/*
 * Checks how the player moves between the labels of a sheet by go, gosub, return, exit and direct
 * jumps to a line or row. Most tests share one navigation sheet and look at the top call frame,
 * whose key joins a big or sub label and a small label with a dot, as in "one.here". Go changes
 * the top frame, gosub moves the caller to its return place and pushes a frame, and return pops
 * one. Failed moves are checked by status, by the place where the frame is left and by the logged
 * messages.
 */
#include <gtest/gtest.h>

#include "scenario/cdb_read.h"
#include "tests/scenario/scenario_fixture.h"

namespace {

// Two big labels with small labels, and a sub label with one.
constexpr char kNavigationSheet[] =
    "%line%,%seq%,%text%\n"
    "10,@one,\n"
    "11,*here,\n"
    "12,,page\n"
    "20,@two,\n"
    "21,*here,\n"
    "30,&sub,\n"
    "31,*inner,\n"
    "32,,sub page\n"
    "↓,,more\n"
    "33,,third\n";

class LabelTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        ASSERT_EQ(InitPlayer(false), kGOk);
        ASSERT_EQ(AppendSheet("nav", kNavigationSheet), kGOk);
    }
    std::string CurrentKey() const {
        const CallFrame* frame = player->GetCurrentFrame();
        return frame ? frame->label.key : "<none>";
    }
};

TEST_F(LabelTest, GoFromAnEmptyStackReachesAnyLabelAndLeavesOneFrame) {
    EXPECT_EQ(player->GoLabel("sub"), kGOk);
    EXPECT_EQ(player->GetCallStackDepth(), 1u);
    EXPECT_EQ(CurrentKey(), "sub");
    // Rows count the header as 0, so "@one" is row 1 and "&sub" is row 6. The line is the number
    // written in the sheet, here 30.
    EXPECT_EQ(player->GetCurrentFrame()->row, 6);
    EXPECT_EQ(player->GetCurrentFrame()->line, 30);
}

TEST_F(LabelTest, ScopeRulesOfGo) {
    // A bare small label is looked up under the current big label, so "here" from "one" means
    // "one.here" although "two" has one too. Small labels of another big label, big labels from
    // inside a sub label, and sub labels themselves are refused. After a refusal the key is still
    // the starting one.
    const struct {
        const char* from;
        const char* target;
        GResult status;
        const char* landed;  // key after the go
        const char* message;
    } cases[] = {
        {"one", "here", kGOk, "one.here", nullptr},
        {"one", "two", kGOk, "two", nullptr},
        {"one", "two.here", kGFail, "one", "go:飛び先が、他の大ラベルまたはサブラベルに属している(two.here)"},
        {"sub", "inner", kGOk, "sub.inner", nullptr},
        {"sub", "one", kGFail, "sub", "go:サブラベル内から、大ラベルへのgoはできません(one)"},
        {"one", "sub", kGFail, "one", "go:飛び先が、サブラベルです(sub)"},
        {"one", "nowhere", kGFail, "one", "go:指定ラベルが見つからない:(nowhere);"},
    };
    for (const auto& c : cases) {
        // The stack has to be empty for the go to c.from: from a leftover "one" the scope rules
        // would refuse "sub" as a starting place.
        ASSERT_EQ(player->Restart(nullptr), kGOk);
        // Empties the log, so the count below covers just the two moves of this case.
        TakeLog();
        ASSERT_EQ(player->GoLabel(c.from), kGOk);
        EXPECT_EQ(player->GoLabel(c.target), c.status) << c.from << " -> " << c.target;
        EXPECT_EQ(CurrentKey(), c.landed) << c.from << " -> " << c.target;
        const auto logged = TakeLog();
        if (c.message) {
            ASSERT_EQ(logged.size(), 1u);
            EXPECT_NE(logged[0].find(c.message), std::string::npos) << logged[0];
        } else {
            EXPECT_TRUE(logged.empty());
        }
    }
    // Without scope rules a sub label is a plain target.
    ASSERT_EQ(player->Restart("one"), kGOk);
    EXPECT_EQ(player->GoLabelEx("sub"), kGOk);
    EXPECT_EQ(CurrentKey(), "sub");
}

TEST_F(LabelTest, GosubPushesAFrameAndReturnComesBack) {
    ASSERT_EQ(player->GoLabel("one"), kGOk);
    // "here" is the return place, not part of the target. The caller's frame moves to "one.here"
    // first, which is why the return ends there and not at "one".
    ASSERT_EQ(player->GosubLabel("sub", "here"), kGOk);
    EXPECT_EQ(player->GetCallStackDepth(), 2u);
    EXPECT_EQ(CurrentKey(), "sub");
    ASSERT_EQ(player->ReturnLabel(), kGOk);
    EXPECT_EQ(player->GetCallStackDepth(), 1u);
    EXPECT_EQ(CurrentKey(), "one.here");
    // Returning from the last frame pops it as well and leaves the stack empty.
    ASSERT_EQ(player->ReturnLabel(), kGOk);
    EXPECT_TRUE(player->IsCallStackEmpty());
    EXPECT_EQ(player->ReturnLabel(), kGOk);  // nothing left: nothing happens
}

TEST_F(LabelTest, GosubFailuresPushNoFrame) {
    ASSERT_EQ(player->GoLabel("one"), kGOk);
    // A missing target fails after the caller already moved to its return place.
    EXPECT_EQ(player->GosubLabel("missing", "here"), kGFail);
    EXPECT_EQ(player->GetCallStackDepth(), 1u);
    EXPECT_EQ(CurrentKey(), "one.here");
    // "two" exists but is a big label, so it is refused with another message than a missing label.
    EXPECT_EQ(player->GosubLabel("two", "here"), kGFail);
    EXPECT_EQ(player->GetCallStackDepth(), 1u);
    // A return place that cannot be reached stops the gosub before anything moves.
    EXPECT_EQ(player->GosubLabel("sub", "nowhere"), kGFail);
    EXPECT_EQ(player->GetCallStackDepth(), 1u);
    EXPECT_EQ(CurrentKey(), "one.here");
    const auto logged = TakeLog();
    // Three failed calls leave four messages. The one at index 2 is not compared; the one at index
    // 3 belongs to the unreachable return place.
    ASSERT_EQ(logged.size(), 4u);
    EXPECT_NE(logged[0].find("gosub:飛び先ラベルが見つからない(missing)"), std::string::npos);
    EXPECT_NE(logged[1].find("gosub:飛び先ラベルがサブラベルではありません(two)"), std::string::npos);
    EXPECT_NE(logged[3].find("gosub:戻り先ラベル設定失敗(nowhere)"), std::string::npos);
}

TEST_F(LabelTest, ExitClearsTheStackAndStoresTheCode) {
    ASSERT_EQ(player->GoLabel("one"), kGOk);
    ASSERT_EQ(player->GosubLabel("sub", "here"), kGOk);
    // Exit drops both frames at once, where return would have popped one.
    EXPECT_EQ(player->ExitScenario("end1"), kGOk);
    EXPECT_TRUE(player->IsCallStackEmpty());
    EXPECT_EQ(FindCDBString(system.Get(), "exit/code"), "end1");
    // A null code is stored as an empty text, so the earlier "end1" does not linger. The call also
    // works with the stack already empty.
    ASSERT_EQ(player->ExitScenario(nullptr), kGOk);
    EXPECT_EQ(FindCDBString(system.Get(), "exit/code"), "");
}

TEST_F(LabelTest, CheckModeLooksUpButMovesNothing) {
    ASSERT_EQ(player->GoLabel("one"), kGOk);
    // The true asks for the lookup and the rule checks alone: the status is that of a real move,
    // but the stack and the key stay as they are.
    EXPECT_EQ(player->DoGoLabel("two", true), kGOk);
    EXPECT_EQ(player->DoGosubLabel("sub", "here", true), kGOk);
    EXPECT_EQ(player->DoReturnLabel(true), kGOk);
    EXPECT_EQ(player->DoExitScenario("x", true), kGOk);
    EXPECT_EQ(player->GetCallStackDepth(), 1u);
    EXPECT_EQ(CurrentKey(), "one");
    // Checking applies the scope rules too: from "one" a go to a sub label is refused, although
    // the label exists.
    EXPECT_EQ(player->DoGoLabel("sub", true), kGFail);
}

TEST_F(LabelTest, JumpToPositionFindsTheLineAndNeverStopsOnAContinuation) {
    ASSERT_EQ(player->JumpToPosition("sub.inner", 32), kGOk);
    EXPECT_EQ(player->GetCurrentFrame()->row, 8);
    ASSERT_EQ(player->JumpToPosition("sub", 33), kGOk);
    EXPECT_EQ(player->GetCurrentFrame()->row, 10);
    EXPECT_EQ(player->JumpToPosition("sub", 99), kGFail);
    EXPECT_EQ(player->GetCurrentFrame()->row, 6);
    EXPECT_EQ(player->JumpToPosition("nowhere", 1), kGFail);
}

TEST_F(LabelTest, JumpToSheetRowRebuildsTheKeyFromTheRowsAbove) {
    const struct {
        int32_t row;
        const char* key;
        int32_t line;
    } cases[] = {
        {9, "sub.inner", 32},  // a "↓" row: the line of the row above it
        {3, "one.here", 12},
        {1, "one", 10},
        {500, "sub.inner", 33},  // past the end: the last row
    };
    for (const auto& c : cases) {
        ASSERT_EQ(player->Restart(nullptr), kGOk);
        // The sheet was added as "nav", so its name is matched without regard to case.
        ASSERT_EQ(player->JumpToSheetRow("NAV", c.row), kGOk) << c.row;
        EXPECT_EQ(CurrentKey(), c.key) << c.row;
        EXPECT_EQ(player->GetCurrentFrame()->line, c.line) << c.row;
    }
    EXPECT_EQ(player->JumpToSheetRow("other", 1), kGFail);
}

TEST_F(LabelTest, JumpToSheetRowWithoutAnEnclosingLabelUsesTheNearestLabelAbove) {
    // "Zed" comes before the top label by name, and below it on the sheet.
    ASSERT_EQ(AppendSheet("loose", "%line%,%seq%,%text%\n5,,a\n6,*mid,\n7,,b\n8,@Zed,\n9,,c\n"), kGOk);
    // Rows 1 to 3 have no big label above them, so they get the made-up top label "__label_1__".
    // "Zed" sorts before it because 'Z' is 0x5A and '_' is 0x5F, so choosing by name would give
    // the wrong key. Row 3 lies below "*mid" and adds it to the key; row 5 lies below "@Zed".
    const struct {
        int32_t row;
        const char* key;
        int32_t line;
    } cases[] = {
        {1, "__label_1__", 5},  // nothing above: the sheet's first label by row, not by name
        {2, "__label_1__", 6},  // a label on the row itself is not above it
        {3, "__label_1__.mid", 7},
        {5, "Zed", 9},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(player->Restart(nullptr), kGOk);
        ASSERT_EQ(player->JumpToSheetRow("loose", c.row), kGOk) << c.row;
        EXPECT_EQ(CurrentKey(), c.key) << c.row;
        EXPECT_EQ(player->GetCurrentFrame()->row, c.row);
        EXPECT_EQ(player->GetCurrentFrame()->line, c.line) << c.row;
    }
}

TEST_F(LabelTest, RemovedSheetUnderARunningFrameStaysReadable) {
    ASSERT_EQ(player->GoLabel("one"), kGOk);
    ASSERT_EQ(player->RemoveSheet("nav"), kGOk);
    // The frame holds its own reference to the sheet, so RemoveSheet takes it from the player
    // without destroying it. The cell read below depends on that.
    ASSERT_NE(player->GetCurrentFrame()->sheet.Get(), nullptr);
    EXPECT_EQ(player->GetCurrentFrame()->sheet->Cell(kColText, 3), "page");
    // The run still ends normally and pops the frame, though the player no longer lists the sheet.
    EXPECT_EQ(player->Run(director.Get()), kGOk);
    EXPECT_TRUE(player->IsCallStackEmpty());
}

}  // namespace
