/*
 * Plays short inline sheets through PlaySheet and checks how comparison commands set the condition
 * flag and how $true, $false and their block forms use it to choose rows. The flag is read back
 * from flags/%cmp_flag% in the local node, or judged by which page texts reached the director.
 * Tests that play several sheets uninitialise the player between rounds, because PlaySheet appends
 * its sheet under the same name each time.
 */
#include <gtest/gtest.h>

#include "scenario/cdb_read.h"
#include "tests/scenario/scenario_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ConditionTest = ScenarioTest;

// Runs each case with a = 3, b = 7 and zero = 0. In the first $and_cmp case 3 == 3 sets the flag
// to 1, then 3 > 5 is false and pulls it down to 0; in the first $or_cmp case 3 == 0 gives 0 and 3
// == 3 lifts it to 1.
TEST_F(ConditionTest, ComparisonsSetAndCombineTheConditionFlag) {
    const struct {
        // The text continues the row that starts with "2,", so a second command has to bring its
        // own line break and number.
        const char* rows;  // command rows run in order
        int32_t expected;
    } cases[] = {
        {"\"$cmp a, ==, 3\"", 1},
        {"\"$cmp a, !=, 3\"", 0},
        {"\"$cmp a, <, b\"", 1},
        {"\"$cmp b, <=, -2\"", 0},
        {"\"$cmp b, >, a\"", 1},
        {"\"$cmp a, >=, 4\"", 0},
        {"\"$cmp zero, ||, a\"", 1},
        {"\"$cmp zero, &&, a\"", 0},
        {"\"$cmp a, ==, 3\"\n3,\"$and_cmp a, >, 5\"", 0},
        {"\"$cmp a, ==, 3\"\n3,\"$and_cmp a, <, 5\"", 1},
        {"\"$cmp a, ==, 0\"\n3,\"$or_cmp a, ==, 3\"", 1},
        {"\"$cmp a, ==, 0\"\n3,\"$or_cmp a, ==, 0\"", 0},
        {"\"$CMP a, ==, 3\"", 1},  // command names are matched without case
    };
    for (const auto& c : cases) {
        // Drops the previous sheet and flags; PlaySheet then initialises the player again because
        // it finds it uninitialised.
        ASSERT_EQ(player->Uninit(), kGOk);
        director->pages.clear();
        ASSERT_EQ(PlaySheet(std::string("%line%,%seq%\n1,@go\n2,") + c.rows + "\n", "go",
                            {{"a", 3}, {"b", 7}, {"zero", 0}}),
                  kGOk);
        EXPECT_EQ(FindCDBLong(player->GetLocalCDB(), "flags/%cmp_flag%"), c.expected) << c.rows;
        EXPECT_TRUE(TakeLog().empty()) << c.rows;
    }
}

TEST_F(ConditionTest, BadComparisonsAreReportedAndChangeNothing) {
    ASSERT_EQ(PlaySheet("%line%,%seq%\n1,@go\n2,\"$cmp a, ==, 3\"\n3,\"$cmp a, =>, 3\"\n4,\"$or_cmp a, ==\"\n", "go",
                        {{"a", 3}}),
              kGOk);
    // The first comparison, 3 == 3, left 1, and neither faulty row below it may touch that.
    EXPECT_EQ(FindCDBLong(player->GetLocalCDB(), "flags/%cmp_flag%"), 1);
    const auto log = TakeLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("$cmp:演算子が異常です"), std::string::npos);
    // The faulty row is an $or_cmp, yet the message names $cmp.
    EXPECT_NE(log[1].find("$cmp:パラメータが異常です"), std::string::npos);
}

// $true shows the rows below it up to $false when the condition holds, and $false the
// rows after it otherwise.
TEST_F(ConditionTest, ContinuationRowsFollowTheCondition) {
    // A row with ↓ in the line column continues the one above it. With a = 1 the rows up to $false
    // show and "no" is skipped; row 4 has its own number, so it lies outside the choice and shows
    // in both runs.
    const std::string sheet =
        "%line%,%seq%,%text%\n"
        "1,@go,\n"
        "2,\"$cmp a, ==, 1\",\n"
        "3,$true,\n"
        "↓,,yes1\n"
        "↓,,yes2\n"
        "↓,$false,\n"
        "↓,,no\n"
        "4,,after\n"
        "5,$true,\n"
        "6,,not skipped\n";
    ASSERT_EQ(PlaySheet(sheet, "go", {{"a", 1}}), kGOk);
    EXPECT_THAT(ShownTexts(), ElementsAre("yes1", "yes2", "after", "not skipped"));
    director->pages.clear();
    // The sheet is still loaded, so the second run needs just a restart. The flag is defined after
    // it and with overwrite, the same order PlaySheet uses.
    ASSERT_EQ(player->Restart("go"), kGOk);
    player->DefineFlag("a", true, 0, true);
    ASSERT_EQ(player->Run(director.Get()), kGOk);
    // With the flag 0 the last $true has no continuation rows: it skips nothing.
    EXPECT_THAT(ShownTexts(), ElementsAre("no", "after", "not skipped"));
    EXPECT_TRUE(TakeLog().empty());
}

// With a = 1 the inner comparison against 99 sets the flag to 0, and $true_end has to bring back
// the 1, or "in false" would show as well. With a = 0 the whole true block is skipped, and the
// search for its end must step over the nested $false_begin and $false_end pair.
TEST_F(ConditionTest, BlocksRunOrSkipWithNestingAndRestoreTheFlag) {
    const std::string sheet =
        "%line%,%seq%,%text%\n"
        "1,@go,\n"
        "2,\"$cmp a, ==, 1\",\n"
        "3,$true_begin,\n"
        "↓,,in true\n"
        "↓,$false_begin,\n"
        "↓,,nested false\n"
        "↓,$false_end,\n"
        "↓,\"$cmp a, ==, 99\",\n"  // disturbs the flag inside the block
        "↓,$true_end,\n"
        "4,$false_begin,\n"
        "↓,,in false\n"
        "↓,$false_end,\n"
        "5,,end\n";
    const struct {
        int32_t a;
        std::vector<std::string> texts;
    } cases[] = {
        {1, {"in true", "end"}},
        {0, {"in false", "end"}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(player->Uninit(), kGOk);
        director->pages.clear();
        ASSERT_EQ(PlaySheet(sheet, "go", {{"a", c.a}}), kGOk);
        EXPECT_THAT(ShownTexts(), ElementsAreArray(c.texts)) << c.a;
        EXPECT_TRUE(TakeLog().empty()) << c.a;
    }
}

TEST_F(ConditionTest, ScopeErrorsAreReported) {
    ASSERT_EQ(PlaySheet("%line%,%seq%,%text%\n"
                        "1,@go,\n"
                        "2,$true_end,\n"
                        "3,\"$cmp 1, ==, 1\",\n"
                        "4,$false_begin,\n"
                        "↓,,skipped\n"
                        "5,,stops here\n",
                        "go"),
              kGOk);
    // The flag is 1, so $false_begin skips, but no $false_end follows. The skip ends at row 5, the
    // first without ↓, and that page still shows.
    EXPECT_THAT(ShownTexts(), ElementsAre("stops here"));
    const auto log = TakeLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("$true_end:スコープ対応が異常です"), std::string::npos);
    EXPECT_NE(log[1].find("$false_begin:スコープ対応が異常です"), std::string::npos);
}

// No comparison has run, so the flag is 0 and the block is skipped. With neither an end command
// nor a numbered row to stop at, the story simply ends: the run succeeds and its frame leaves the
// stack.
TEST_F(ConditionTest, UnclosedTrueBlockStopsAtTheEndOfTheStory) {
    ASSERT_EQ(PlaySheet("%line%,%seq%,%text%\n1,@go,\n2,$true_begin,\n↓,,skipped\n", "go"), kGOk);
    EXPECT_TRUE(director->pages.empty());
    EXPECT_TRUE(player->IsCallStackEmpty());
}

}  // namespace
