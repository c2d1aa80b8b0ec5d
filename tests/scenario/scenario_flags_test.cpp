/*
 * Checks how the player stores and finds its flags, reads numbers from command tokens and replaces
 * defines in text. The "story" project supplies the declared variables and defines, and no sheets
 * are opened because no story is run. Flags live in a local and a global node, with a further node
 * for the local defaults that ResetLocalFlags goes back to, so tests read these nodes directly
 * where GetFlag would hide which one was used.
 */
#include <gtest/gtest.h>

#include "scenario/cdb_read.h"
#include "tests/scenario/scenario_fixture.h"

namespace {

class FlagTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        InstallProject("story");
        ASSERT_EQ(InitPlayer(false), kGOk);
    }
};

TEST_F(FlagTest, DeclaredVariablesAndProgramFlagsAreDefined) {
    EXPECT_EQ(player->GetFlag("score"), 5);
    EXPECT_EQ(player->GetFlag("count"), 0);
    EXPECT_EQ(player->GetFlag("seen"), 1);
    EXPECT_EQ(player->GetFlag("%cmp_flag%"), 0);
    EXPECT_EQ(player->GetFlag("%jump%"), 0);
    EXPECT_EQ(FindCDBLong(player->GetGlobalCDB(), "flags/%memory%"), 0);
    // The item itself must be there; reading 0 above would not by itself show that it was defined.
    EXPECT_NE(player->GetGlobalCDB()->FindData("flags/%memory%"), nullptr);
    EXPECT_EQ(FindCDBLong(player->GetLocalDefaultsCDB(), "flags/score"), 5);
    EXPECT_FALSE(player->FlagExists("bogus"));
}

// One name is defined in both nodes to show which wins. Plain "twin" takes the local 1 before the
// global 2, while "$twin" takes the global 4 before the local 3. SetFlag follows the same order,
// so 40 lands in the global node and the local 3 stays.
TEST_F(FlagTest, LookupOrderDependsOnTheDollarPrefix) {
    player->DefineFlag("twin", true, 1, true);
    player->DefineFlag("twin", false, 2, true);
    player->DefineFlag("$twin", true, 3, true);
    player->DefineFlag("$twin", false, 4, true);
    EXPECT_EQ(player->GetFlag("twin"), 1);
    EXPECT_EQ(player->GetFlag("$twin"), 4);
    ASSERT_EQ(player->SetFlag("$twin", 40), kGOk);
    EXPECT_EQ(FindCDBLong(player->GetGlobalCDB(), "flags/$twin"), 40);
    EXPECT_EQ(FindCDBLong(player->GetLocalCDB(), "flags/$twin"), 3);
}

TEST_F(FlagTest, DefineWithoutOverwriteKeepsTheValueButSetsTheDefault) {
    ASSERT_EQ(player->SetFlag("score", 9), kGOk);
    // The last argument is false, so the current 9 survives, yet the default moves from 5 to 50
    // and shows after the reset.
    player->DefineFlag("score", true, 50, false);
    EXPECT_EQ(player->GetFlag("score"), 9);
    EXPECT_EQ(FindCDBLong(player->GetLocalDefaultsCDB(), "flags/score"), 50);
    ASSERT_EQ(player->ResetLocalFlags(), kGOk);
    EXPECT_EQ(player->GetFlag("score"), 50);
}

TEST_F(FlagTest, UndefinedFlagsAreReportedAndNeverCreated) {
    EXPECT_EQ(player->GetFlag("ghost"), 0);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"定義されていない変数が参照されました(ghost)"});
    // Reading and writing report differently: GetFlag gives 0 and puts the message in the log,
    // while a failed SetFlag shows a message box even though boxes are off for the script error
    // log.
    EXPECT_EQ(player->SetFlag("ghost", 3), kGFail);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"定義されていない変数が参照されました(ghost)"});
    EXPECT_FALSE(player->FlagExists("ghost"));
    // A String item of that name is not a flag.
    ASSERT_EQ(player->GetLocalCDB()->GetStringData("flags/text")->SetString("1"), kGOk);
    EXPECT_FALSE(player->FlagExists("text"));
}

// Both functions read leading digits, so "12abc" is 12, and both look up a flag name, so "score"
// is 5. They part at leading blanks: "  7" is 7 for EvalInt but 0 for EvalOperand.
TEST_F(FlagTest, NumbersFromTokens) {
    const struct {
        const char* token;
        int32_t evalInt;
        int32_t evalOperand;
    } cases[] = {
        {"12", 12, 12},     {"-3", -3, -3}, {"+4", 4, 4}, {"12abc", 12, 12},
        {"score", 5, 5},    {"  7", 7, 0},  {"", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(player->EvalInt(c.token), c.evalInt) << c.token;
        EXPECT_EQ(player->EvalOperand(c.token), c.evalOperand) << c.token;
    }
    // EvalInt of an unknown word is silently 0; EvalOperand reports it.
    TakeLog();
    EXPECT_EQ(player->EvalInt("word"), 0);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(player->EvalOperand("word"), 0);
    EXPECT_EQ(TakeLog().size(), 1u);
}

// Names are trimmed inside the brackets, and a marker without its closing bracket runs to the end
// of the text. An unknown or empty name turns into the error text, and a "<" without "!" is left
// alone.
TEST_F(FlagTest, DefinesAreReplacedAfterTrimming) {
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        {"  plain  ", "plain"},
        {"<!hero>さん", "太郎さん"},
        {"<!  hero  >と<!place>", "太郎と東京, 日本"},
        {"<!nobody>!", "[置き換えエラー]!"},
        {"open <!hero", "open 太郎"},
        {"<!", "[置き換えエラー]"},
        {"a<b", "a<b"},
    };
    for (const auto& c : cases) {
        // Define names are compared as CP932 bytes, so the text has to be converted before the
        // call.
        const std::string text = ToSheetBytes(c.text);
        EXPECT_EQ(Utf8(player->ReplaceDefines(text.c_str())), c.result) << c.text;
    }
    // The local node's defines (macro arguments) come first.
    ASSERT_EQ(player->GetLocalCDB()->GetStringData("define/hero")->SetString("X"), kGOk);
    EXPECT_EQ(player->ReplaceDefines("<!hero>"), "X");
}

}  // namespace
