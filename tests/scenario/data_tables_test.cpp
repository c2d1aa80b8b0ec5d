/*
 * Checks how the player loads a story's data tables into one node tree. Each test puts table files
 * in place, initialises the player and then reads entries by path such as "cg/1/filename". A bad
 * table makes the initialisation fail with a message box, so the tests also collect those boxes.
 * Tables are read in a fixed order and loading stops at the first failure, which the error cases
 * rely on.
 */
#include <gtest/gtest.h>

#include "foundation/cdb_data.h"
#include "scenario/cdb_read.h"
#include "tests/scenario/scenario_fixture.h"

namespace {

using DataTablesTest = ScenarioTest;

// Stored strings are turned into UTF-8 here so that they can be compared with the literals of this
// file.
std::string Str(IGCDBNode* node, const char* path) { return Utf8(FindCDBString(node, path)); }
int32_t Long(IGCDBNode* node, const char* path) { return FindCDBLong(node, path); }
// Tells an entry that was never written from one that holds an empty text or 0, which matters for
// absent columns.
bool Has(IGCDBNode* node, const char* path) { return node->FindData(path) != nullptr; }

TEST_F(DataTablesTest, NoTablesLoadsAnEmptyNode) {
    ASSERT_EQ(InitPlayer(), kGOk);
    IGCDBNode* table = player->GetTableCDB();
    CDBChildIterator* it = table->FirstChild();
    EXPECT_EQ(table->NextChild(it), nullptr);
    // The iterator comes from the table and has to be given back to it, even when it found no
    // child.
    ASSERT_EQ(table->FreeChildIterator(it), kGOk);
    EXPECT_TRUE(player->GetLabels().empty());
}

TEST_F(DataTablesTest, StoryTablesFillTheTableNode) {
    InstallProject("story");
    ASSERT_EQ(InitPlayer(false), kGOk);
    IGCDBNode* t = player->GetTableCDB();

    // Event pictures: only integer numbers count; zoom printed with six decimals.
    EXPECT_EQ(Str(t, "cg/1/filename"), "ev01");
    EXPECT_EQ(Str(t, "cg/1/thumbnail"), "ev01_tn");
    EXPECT_EQ(Str(t, "cg/1/info"), "最初の絵");
    // A zoom column is read as a number and printed again, so it gets six decimals. A background
    // without that column gets the fixed text "1.0" instead.
    EXPECT_EQ(Str(t, "cg/1/defzoom"), "1.500000");
    EXPECT_EQ(Str(t, "cg/3/defzoom"), "0.000000");
    EXPECT_EQ(Str(t, "cg/3/type"), "ext");
    EXPECT_EQ(t->GetNode("cg/2"), nullptr);
    EXPECT_EQ(t->GetNode("cg/0"), nullptr);

    // Backgrounds without a zoom column, and no info column.
    EXPECT_EQ(Str(t, "bg/10/filename"), "bg_room");
    EXPECT_EQ(Str(t, "bg/11/defzoom"), "1.0");
    EXPECT_FALSE(Has(t, "bg/10/info"));

    // Music: header names in capitals, loop rules, missing columns.
    EXPECT_EQ(Long(t, "music/1/volume"), -500);
    EXPECT_EQ(Long(t, "music/1/loop"), 0);
    EXPECT_EQ(Long(t, "music/1/start_pos"), 100);
    EXPECT_EQ(Str(t, "music/1/title"), "始まり");
    EXPECT_EQ(Long(t, "music/2/loop"), 1);
    EXPECT_EQ(Long(t, "music/3/loop"), 1);
    EXPECT_FALSE(Has(t, "music/1/info"));

    // Events: a text number is event 0; absent columns write nothing.
    EXPECT_EQ(Str(t, "event/1/label"), "ev_first");
    EXPECT_EQ(Long(t, "event/1/cg"), 1);
    // The row whose number is text is kept under 0, whereas the picture table above leaves such
    // rows out.
    EXPECT_EQ(Str(t, "event/0/label"), "ev_text");
    EXPECT_FALSE(Has(t, "event/1/comment"));

    // Variables by scope letter; an unknown letter skips the row.
    EXPECT_EQ(Long(t, "variable/local/score"), 5);
    EXPECT_EQ(Long(t, "variable/local/count"), 0);
    EXPECT_EQ(Long(t, "variable/global/seen"), 1);
    EXPECT_EQ(Long(t, "variable/global/Gbig"), 7);
    EXPECT_FALSE(Has(t, "variable/local/bogus"));
    EXPECT_FALSE(Has(t, "variable/global/bogus"));

    EXPECT_EQ(Str(t, "define/place"), "東京, 日本");
    EXPECT_EQ(Str(t, "chapter/start/title"), "第一章");
    EXPECT_EQ(Str(t, "chapter/start/info"), "");

    // The cast is unchecked and relies on the loader storing these two as string arrays. A missing
    // entry stays null through it, so the null checks still work.
    auto* files = static_cast<IGCDBDataStringArray*>(t->FindData("project/files"));
    auto* macros = static_cast<IGCDBDataStringArray*>(t->FindData("project/macrofiles"));
    ASSERT_NE(files, nullptr);
    ASSERT_NE(macros, nullptr);
    EXPECT_EQ(files->GetCount(), 3u);
    ASSERT_EQ(macros->GetCount(), 1u);
    EXPECT_STREQ(macros->GetAt(0), "macros");

    // Stands: "@" stores the face number itself; faces gather per cloth.
    EXPECT_EQ(Str(t, "stand/hana/stx"), "hana.stx");
    EXPECT_EQ(Str(t, "stand/hana/default_cloth"), "school");
    // Face 1 is mapped to 10, while face 2 is marked "@" and so maps to itself. The same face
    // number may mean something else under another cloth.
    EXPECT_EQ(Long(t, "stand/hana/face_map/school/1"), 10);
    EXPECT_EQ(Long(t, "stand/hana/face_map/school/2"), 2);
    EXPECT_FALSE(Has(t, "stand/hana/face_map/school/3"));
    EXPECT_EQ(Long(t, "stand/hana/face_map/casual/3"), 22);
    EXPECT_EQ(Str(t, "stand/ken/stx"), "ken.stx");
    EXPECT_EQ(Str(t, "stand/ken/default_cloth"), "");
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(DataTablesTest, PackedFormIsReadWhenTheTextFormIsMissing) {
    // Only the .bcs name exists here, so the entry can have come from nowhere but the fallback.
    WriteTable("_bg.bcs", "%no%,%filename%\n4,packed\n");
    ASSERT_EQ(InitPlayer(), kGOk);
    EXPECT_EQ(Str(player->GetTableCDB(), "bg/4/filename"), "packed");
}

struct MissingColumn {
    const char* label;  // the case's name in the test list
    const char* file;
    const char* text;
    // The one box the load must show. It is compared whole, so the differing brackets and table
    // names in these texts count.
    const char* message;
};

class DataTableErrorTest : public ScenarioTest, public ::testing::WithParamInterface<MissingColumn> {};

TEST_P(DataTableErrorTest, RequiredColumnMissingFailsTheLoad) {
    const MissingColumn& c = GetParam();
    // A good chapter table to begin with; the Chapter case then overwrites it with its bad one,
    // since both use the same file name.
    WriteTable("_chapter.csv", "%label%,%title%\nlast,read\n");
    WriteTable(c.file, c.text);
    EXPECT_EQ(InitPlayer(), kGFail);
    EXPECT_FALSE(player->IsInitialised());
    // Exactly one box: the tables after the bad one are not tried, so they add no messages.
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{c.message});
    // The chapter table comes last, so it was never read.
    if (std::string(c.file) != "_chapter.csv") {
        EXPECT_EQ(player->GetTableCDB()->GetNode("chapter"), nullptr);
    }
}

// The last two cases fail for other reasons than a missing column: a stand definition without a
// file name, and a quote that is never closed, which makes the table unreadable.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataTableErrorTest,
    ::testing::Values(MissingColumn{"Cg", "_cg.csv", "%no%,%filename%\n1,a\n", "列定義が異常です（cg table)"},
                      MissingColumn{"Bg", "_bg.csv", "%no%\n1\n", "列定義が異常です（bg table)"},
                      MissingColumn{"Music", "_music.csv", "%filename%\na\n", "列定義が異常です（mu table)"},
                      MissingColumn{"Event", "_event.csv", "%no%\n1\n", "列定義が異常です（event table)"},
                      MissingColumn{"Variable", "_variable.csv", "%name%\na\n", "列定義が異常です（va table)"},
                      MissingColumn{"Define", "_define.csv", "%replace%\na\n", "列定義が異常です（def table)"},
                      MissingColumn{"Project", "_project.csv", "%macro%\nt\n", "列定義が異常です（pj table)"},
                      MissingColumn{"Chapter", "_chapter.csv", "%title%\nx\n", "列定義が異常です (cp table)"},
                      MissingColumn{"StandWithoutFile", "_stand.csv",
                                    "%sys%,%char_id%,%stx%\n%def_begin%,hana,\n%def_end%,,\n",
                                    "stx:キャラクター定義にファイル名がありません(hana)"},
                      MissingColumn{"UnreadableCg", "_cg.csv", "\"broken", "テーブルを読み込めません(_cg)"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DataTablesTest, HeaderColumnsPastTheHundredthAreNotRecognised) {
    std::string header;
    std::string row;
    // With %name% first and 100 fillers after it, %replace% becomes column 102. The row gets as
    // many commas, so its value does stand under that header.
    for (int i = 0; i < 100; ++i) {
        header += "x,";
        row += ",";
    }
    WriteTable("_define.csv", "%name%," + header + "%replace%\nhero," + row + "value\n");
    // The required column counts as missing, so the load fails with the same message as if it were
    // not there.
    EXPECT_EQ(InitPlayer(), kGFail);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"列定義が異常です（def table)"});
}

}  // namespace
