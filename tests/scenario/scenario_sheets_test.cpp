/*
 * Loads small CSV sheets into a scenario player and checks the labels, the sheet list and the
 * error boxes that result. Most cases pass the sheet text to AppendSheet; the project cases write
 * files and let the player open those that _project.csv lists, either during InitPlayer(true) or
 * through OpenProjectSheets. InitPlayer has to come before any use of player, and project files
 * have to be written before the call that opens them. TakeBoxes hands over the messages reported
 * so far.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tests/scenario/scenario_fixture.h"

namespace {

using SheetTest = ScenarioTest;
using ::testing::ElementsAre;

TEST_F(SheetTest, HeaderNamesAreMatchedWithoutCaseAndLabelsGetTheirKeys) {
    ASSERT_EQ(InitPlayer(false), kGOk);
    // "*intro" stands before any "@" row, so it hangs under the sheet's automatic label and
    // becomes "__label_0__.intro". The two "*x" rows do not clash, because each key is prefixed
    // with the label above it: "a.x" after "@a", "b.x" after "&b".
    ASSERT_EQ(AppendSheet("first",
                          "%LINE%,%Seq%,%text%\n"
                          "1,*intro,\n"
                          "2,@a,\n"
                          "3,*x,\n"
                          "4,&b,\n"
                          "5,*x,\n"
                          "6,,hello\n"),
              kGOk);
    std::vector<std::string> keys;
    for (const auto& [key, label] : player->GetLabels()) keys.push_back(key);
    // ElementsAre checks the order too. Sorted order and sheet order are the same here, so the
    // case does not tell which one GetLabels follows.
    EXPECT_THAT(keys, ElementsAre("__label_0__", "__label_0__.intro", "a", "a.x", "b", "b.x"));
    const LabelRecord* ax = player->FindLabel("a.x");
    ASSERT_NE(ax, nullptr);
    EXPECT_EQ(ax->kind, LabelKind::SmallInBig);
    EXPECT_EQ(ax->enclosing, "a");
    EXPECT_EQ(ax->small, "x");
    // Rows count from the header as 0, so "3,*x" is row 3; the line is the number written in its
    // %LINE% cell.
    EXPECT_EQ(ax->row, 3);
    EXPECT_EQ(ax->line, 3);
    EXPECT_EQ(player->FindLabel("b.x")->kind, LabelKind::SmallInSub);
    EXPECT_EQ(player->FindLabel("b")->kind, LabelKind::Sub);
    EXPECT_EQ(player->FindLabel("__label_0__")->row, 1);
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(SheetTest, HeaderOnlySheetRegistersItsTopLabelByNumber) {
    ASSERT_EQ(InitPlayer(false), kGOk);
    ASSERT_EQ(AppendSheet("a", "%line%,%seq%\n1,@x\n"), kGOk);
    // The header has no line break and no rows below it. The first sheet took number 0, so this
    // one's automatic label carries 1.
    ASSERT_EQ(AppendSheet("b", "%line%,%seq%"), kGOk);
    EXPECT_NE(player->FindLabel("__label_1__"), nullptr);
    EXPECT_EQ(player->GetSheets().size(), 2u);
}

TEST_F(SheetTest, ColumnsBeyondTheOldSignedByteLimitAreFound) {
    ASSERT_EQ(InitPlayer(false), kGOk);
    std::string header;
    std::string row;
    for (int i = 0; i < 200; ++i) {
        header += "pad,";
        row += ",";
    }
    // The 200 pad columns put %line% at index 200, beyond the 127 a signed byte can hold. The data
    // row starts with 200 commas, so "10" lands in column 200 and "far away" in column 202.
    ASSERT_EQ(AppendSheet("wide", header + "%line%,%seq%,%text%\n" + row + "10,,far away\n"), kGOk);
    const SheetRecord& sheet = *player->GetSheets().at(0);
    EXPECT_EQ(sheet.ColumnIndex(kColLine), 200);
    EXPECT_EQ(sheet.Cell(kColText, 1), "far away");
}

struct BadSheet {
    const char* name;
    const char* text;
    const char* message;
    // Whether the sheet is still listed after the failure. In the cases below a header that is
    // refused leaves nothing, while a bad row leaves the sheet in place.
    bool keptLoaded;
};

class SheetErrorTest : public ScenarioTest, public ::testing::WithParamInterface<BadSheet> {};

TEST_P(SheetErrorTest, ReportsAndFails) {
    const BadSheet& c = GetParam();
    ASSERT_EQ(InitPlayer(false), kGOk);
    EXPECT_EQ(AppendSheet(c.name, c.text), kGFail);
    const auto reported = TakeBoxes();
    ASSERT_FALSE(reported.empty());
    // Only the last box is compared, so a case may report others before it.
    EXPECT_EQ(reported.back(), c.message);
    EXPECT_EQ(player->GetSheets().size(), c.keptLoaded ? 1u : 0u);
}

// "nothing" lacks both required columns and gets the message for %line%. "nolinecol" has %seq% but
// no %line%: its header passes, the comment in row 1 needs no number, and the text in row 2 is
// what fails, hence the (2). In "badsmall" the "@" has no name, so the "*x" after it is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetErrorTest,
    ::testing::Values(
        BadSheet{"noseq", "%line%,%text%\n1,a\n", "seqは必須です", false},
        BadSheet{"nothing", "%text%\n1\n", "lineは必須です", false},
        BadSheet{"badchar", "%line%,%seq%\n1,!oops\n", "シーケンス行に不正な文字列があります。[!oops]", true},
        BadSheet{"noline", "%line%,%seq%,%text%\n,,text without line\n", "行番号が指定されていません At #0 (1)", true},
        BadSheet{"nolinecol", "%seq%,%text%\n#c,\n,x\n", "行番号が指定されていません At #0 (2)", true},
        BadSheet{"badsmall", "%line%,%seq%\n1,@\n2,*x\n", "不正な小ラベルです [*x]", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A TEST_F on the parameterized fixture runs without a parameter, so this body must not call
// GetParam.
TEST_F(SheetErrorTest, UnreadableStreamFailsWithoutUsingANumber) {
    ASSERT_EQ(InitPlayer(false), kGOk);
    EXPECT_EQ(player->AppendFile(nullptr, "none"), kGFail);
    EXPECT_EQ(AppendSheet("broken", "\"unterminated"), kGFail);
    EXPECT_EQ(TakeBoxes().size(), 2u);
    // The good sheet still gets label number 0, which shows that neither failure used one up.
    ASSERT_EQ(AppendSheet("ok", "%line%,%seq%\n"), kGOk);
    EXPECT_NE(player->FindLabel("__label_0__"), nullptr);
}

TEST_F(SheetTest, DuplicateLabelInALaterSheetKeepsWhatCameBefore) {
    ASSERT_EQ(InitPlayer(false), kGOk);
    ASSERT_EQ(AppendSheet("one", "%line%,%seq%\n1,@shared\n"), kGOk);
    // Loading stops at row 2. "own" from row 1 is already registered and stays, "later" in row 3
    // is never reached, and "shared" still points to sheet 0.
    EXPECT_EQ(AppendSheet("two", "%line%,%seq%\n1,@own\n2,@shared\n3,@later\n"), kGFail);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"同名のラベルが存在します[@shared]"});
    EXPECT_EQ(player->GetSheets().size(), 2u);
    EXPECT_NE(player->FindLabel("own"), nullptr);
    EXPECT_EQ(player->FindLabel("later"), nullptr);
    EXPECT_EQ(player->FindLabel("shared")->sheet, 0);
}

TEST_F(SheetTest, LegalOddRowsLoad) {
    ASSERT_EQ(InitPlayer(false), kGOk);
    // An empty row, a comment without line number, and a label on a "↓" row (reported,
    // registered with line 0).
    ASSERT_EQ(AppendSheet("odd", "%line%,%seq%,%text%\n1,@a,\n,,\n,#note,\n↓,*b,\n"), kGOk);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"行番号行以外でのラベルは不正です [4]"});
    ASSERT_NE(player->FindLabel("a.b"), nullptr);
    EXPECT_EQ(player->FindLabel("a.b")->line, 0);
}

TEST_F(SheetTest, RemoveSheetIgnoresCaseAndDropsItsLabels) {
    ASSERT_EQ(InitPlayer(false), kGOk);
    ASSERT_EQ(AppendSheet("Main", "%line%,%seq%\n1,@a\n"), kGOk);
    ASSERT_EQ(AppendSheet("other", "%line%,%seq%\n1,@b\n"), kGOk);
    // Removing a sheet also drops its automatic label; the other sheet's labels stay.
    EXPECT_EQ(player->RemoveSheet("MAIN"), kGOk);
    EXPECT_EQ(player->FindLabel("a"), nullptr);
    EXPECT_EQ(player->FindLabel("__label_0__"), nullptr);
    EXPECT_NE(player->FindLabel("b"), nullptr);
    EXPECT_EQ(player->RemoveSheet("main"), kGFail);
}

TEST_F(SheetTest, ProjectSheetsOpenInOrderAndMissingOnesAreSkipped) {
    InstallProject("story");
    // Written after InstallProject so that this list is the one the player reads. "missing" has no
    // file and is passed over without an error.
    WriteTable("_project.csv", "%filename%,%macro%\nmissing,\nmain,\nsub,\nmacros,t\n");
    ASSERT_EQ(InitPlayer(true), kGOk);
    std::vector<std::string> names;
    for (const auto& [number, sheet] : player->GetSheets()) names.push_back(sheet->Name());
    EXPECT_THAT(names, ElementsAre("main", "sub", "macros"));
    EXPECT_NE(player->FindLabel("greet.more"), nullptr);

    // Reopening keeps counting sheet numbers.
    ASSERT_EQ(player->OpenProjectSheets(true), kGOk);
    ASSERT_EQ(player->GetSheets().size(), 1u);
    EXPECT_EQ(player->GetSheets().begin()->first, 3);
    EXPECT_EQ(player->FindLabel("greet"), nullptr);
}

TEST_F(SheetTest, ProjectEntriesCannotLeaveTheScenarioFolder) {
    // The file really exists where "../outside" would lead, so the empty sheet list cannot come
    // from a file that is simply absent.
    std::ofstream(gameFolder + "/outside.csv") << "%line%,%seq%\r\n1,@escaped\r\n";
    WriteTable("_project.csv", "%filename%\n../outside\n");
    ASSERT_EQ(InitPlayer(true), kGOk);
    EXPECT_TRUE(player->GetSheets().empty());
    EXPECT_EQ(player->FindLabel("escaped"), nullptr);
}

TEST_F(SheetTest, ProjectSheetLoadStopsAtTheFirstBadSheet) {
    WriteTable("_project.csv", "%filename%\na\nb\nc\n");
    WriteTable("a.csv", "%line%,%seq%\n1,@a\n");
    // The bad row in b makes the opening fail before c is loaded, while a keeps its labels. The
    // list gives names without extension, and b is stored as .bcs.
    WriteTable("b.bcs", "%line%,%seq%\n1,?bad\n");
    WriteTable("c.csv", "%line%,%seq%\n1,@c\n");
    ASSERT_EQ(InitPlayer(false), kGOk);
    EXPECT_EQ(player->OpenProjectSheets(false), kGFail);
    EXPECT_NE(player->FindLabel("a"), nullptr);
    EXPECT_EQ(player->FindLabel("c"), nullptr);
}

}  // namespace
