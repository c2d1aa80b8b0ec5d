/*
 * Plays short sheets through the scenario player and checks the data node that a shown page leaves
 * behind: pictures, music, stands and effect lines. PlaySheet takes the sheet and a start label,
 * the director keeps one node per page, and the checks read values from it by path. Pages are
 * counted as they are shown, so a row with just a label or a command has no index. Several rules
 * concern what a page inherits from the one before, so the order of the rows matters.
 */
#include <gtest/gtest.h>

#include "foundation/cdb_data.h"
#include "scenario/cdb_read.h"
#include "tests/scenario/scenario_fixture.h"

namespace {

class PageTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        // Has to be set before a sheet plays, since Page reads the kept nodes afterwards.
        director->keepPageNodes = true;
    }
    IGCDBNode* Page(size_t index) { return director->pageNodes.at(index).Get(); }
    // Reads the first two elements of a long array. A missing entry or one of another type gives
    // (-1, -1), so the comparison fails instead; the type check must stay ahead of the cast.
    static std::pair<int32_t, int32_t> Pair(IGCDBNode* node, const char* path) {
        IGCDBData* data = node->FindData(path);
        if (!data || data->GetType() != kCDBLongArray) return {-1, -1};
        auto* array = static_cast<IGCDBDataLongArray*>(data);
        return {array->GetAt(0), array->GetAt(1)};
    }
};

using P = std::pair<int32_t, int32_t>;

TEST_F(PageTest, PicturesKeepOrResetAsTheirCellsSay) {
    ASSERT_EQ(PlaySheet("%line%,%seq%,%bg%,%cg%,%text%\n"
                        "1,@go,,,\n"
                        "2,,\"5,10,20\",\"7,1,2,0.5\",a\n"
                        "3,,\"3,,,1.5\",,b\n"
                        "4,,,,c\n",
                        "go"),
              kGOk);
    ASSERT_EQ(director->pageNodes.size(), 3u);
    EXPECT_EQ(FindCDBLong(Page(0), "plane/bg/no"), 5);
    EXPECT_EQ(Pair(Page(0), "plane/bg/plane_info/pos"), P(10, 20));
    EXPECT_EQ(Pair(Page(0), "plane/bg/plane_info/zoom"), P(4096, 4096));
    EXPECT_EQ(FindCDBLong(Page(0), "plane/bg/plane_info/alpha"), 255);
    EXPECT_EQ(FindCDBLong(Page(0), "plane/cg/no"), 7);
    EXPECT_EQ(Pair(Page(0), "plane/cg/plane_info/zoom"), P(2048, 2048));
    // A number without position keeps the position; the zoom is a fraction of 4096.
    EXPECT_EQ(FindCDBLong(Page(1), "plane/bg/no"), 3);
    EXPECT_EQ(Pair(Page(1), "plane/bg/plane_info/pos"), P(10, 20));
    EXPECT_EQ(Pair(Page(1), "plane/bg/plane_info/zoom"), P(6144, 6144));
    // An empty event picture cell leaves only its alpha.
    IGCDBNode* cg = Page(1)->GetNode("plane/cg");
    ASSERT_NE(cg, nullptr);
    // A null entry shows that no number was written, which a read of 0 could not show.
    EXPECT_EQ(cg->FindData("no"), nullptr);
    EXPECT_EQ(FindCDBLong(cg, "plane_info/alpha"), 255);
    // An empty background cell keeps the previous background.
    EXPECT_EQ(FindCDBLong(Page(2), "plane/bg/no"), 3);
}

TEST_F(PageTest, SheetWithoutEventPictureColumnHasNone) {
    ASSERT_EQ(PlaySheet("%line%,%seq%,%text%\n1,@go,\n2,,a\n", "go"), kGOk);
    // Without the column there is no node at all, unlike the empty cell in the test above, which
    // still leaves one with an alpha. The background's alpha reads 0 here, as no picture was
    // chosen.
    EXPECT_EQ(Page(0)->GetNode("plane/cg"), nullptr);
    EXPECT_EQ(FindCDBLong(Page(0), "plane/bg/plane_info/alpha"), 0);
}

TEST_F(PageTest, MusicVolumeAndStartFollowTheCell) {
    ASSERT_EQ(PlaySheet("%line%,%seq%,%music%,%text%\n"
                        "1,@go,,\n"
                        "2,,\"4,-300,1500\",a\n"
                        "3,,\",-800\",b\n"
                        "4,,6,c\n"
                        "5,,,d\n",
                        "go"),
              kGOk);
    const struct {
        int32_t no, volume, from;
    } expected[] = {{4, -300, 1500}, {4, -800, 0}, {6, 0, 0}, {6, 0, 0}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(FindCDBLong(Page(i), "music/no"), expected[i].no) << i;
        EXPECT_EQ(FindCDBLong(Page(i), "music/volume"), expected[i].volume) << i;
        EXPECT_EQ(FindCDBLong(Page(i), "music/from"), expected[i].from) << i;
    }
}

TEST_F(PageTest, StandsFacesClothesAndPositions) {
    ASSERT_EQ(PlaySheet("%line%,%seq%,%st0_name%,%st0_face%,%st0_pos%,%st1_name%,%st1_face%,%st1_pos%,%text%\n"
                        "1,@go,,,,,,,\n"
                        "2,,\"mio,coat extra\",\"3, 2\",\"100,50,128\",ken,1,\"7\",a\n"
                        "3,,mio,↓,\"100,50\",sora,↓,\"9,9\",b\n"
                        "4,$stand mio,,,,,,,\n"
                        "5,,mio,,,,,,c\n"
                        "6,$stand_reset,,,,,,,\n"
                        "7,,\"mio,hat\",,,,,,d\n",
                        "go"),
              kGOk);
    ASSERT_EQ(director->pageNodes.size(), 4u);
    IGCDBNode* mio = Page(0)->GetNode("plane/stand/0");
    EXPECT_EQ(FindCDBString(mio, "name"), "mio");
    // The clothing ends at the space: "coat extra" gives "coat".
    EXPECT_EQ(FindCDBString(mio, "cloth"), "coat");
    EXPECT_EQ(FindCDBLong(mio, "face"), 3);
    EXPECT_EQ(FindCDBLong(mio, "manpu"), 2);
    EXPECT_EQ(Pair(mio, "plane_info/pos"), P(100, 50));
    EXPECT_EQ(FindCDBLong(mio, "plane_info/alpha"), 128);
    IGCDBNode* ken = Page(0)->GetNode("plane/stand/1");
    EXPECT_EQ(FindCDBString(ken, "cloth"), "default");
    // A position of "7" alone gets 0 for y and 255 for alpha.
    EXPECT_EQ(Pair(ken, "plane_info/pos"), P(7, 0));
    EXPECT_EQ(FindCDBLong(ken, "plane_info/alpha"), 255);

    // "↓" keeps the face of the same character and drops another one.
    mio = Page(1)->GetNode("plane/stand/0");
    EXPECT_EQ(FindCDBLong(mio, "face"), 3);
    EXPECT_EQ(FindCDBLong(mio, "manpu"), 2);
    EXPECT_EQ(FindCDBString(mio, "cloth"), "coat");  // remembered for later pages
    IGCDBNode* sora = Page(1)->GetNode("plane/stand/1");
    // The slot held ken before, so "↓" has no face of sora's to keep. The stand is emptied as a
    // whole: even the position 9,9 from the cell gives way to 0,0.
    EXPECT_EQ(FindCDBString(sora, "name"), "");
    EXPECT_EQ(FindCDBString(sora, "cloth"), "default");
    EXPECT_EQ(Pair(sora, "plane_info/pos"), P(0, 0));
    EXPECT_EQ(FindCDBLong(sora, "plane_info/alpha"), 255);
    EXPECT_EQ(FindCDBString(Page(1), "plane/last_stand/1/name"), "ken");

    // $stand without clothing sets "default"; $stand_reset forgets every choice.
    EXPECT_EQ(FindCDBString(Page(2), "plane/stand/0/cloth"), "default");
    EXPECT_EQ(Page(2)->FindData("plane/stand/0/face"), nullptr);
    EXPECT_EQ(FindCDBString(Page(3), "plane/stand/0/cloth"), "hat");
    EXPECT_EQ(Page(3)->FindData("cloth_info/ken"), nullptr);
}

TEST_F(PageTest, OverlongStandFieldsAreCut) {
    const std::string longName(400, 'n');
    ASSERT_EQ(PlaySheet("%line%,%seq%,%st0_name%,%st0_face%,%text%\n1,@go,,,\n2,," + longName + "," +
                            std::string(300, '9') + ",a\n",
                        "go"),
              kGOk);
    EXPECT_EQ(FindCDBString(Page(0), "plane/stand/0/name").size(), 255u);
}

TEST_F(PageTest, EffectLinesCountOnAcrossPages) {
    ASSERT_EQ(PlaySheet("%line%,%seq%,%effect%,%ov%,%text%\n"
                        "1,@go,,,\n"
                        "2,,<shake time=300 x=4><flash>,fog,a\n"
                        "3,,<fade b=1 a=2>,,b\n"
                        "4,,<broken,,c\n",
                        "go"),
              kGOk);
    IGCDBNode* first = Page(0);
    EXPECT_EQ(FindCDBString(first, "effect/line/0/command"), "shake");
    EXPECT_EQ(FindCDBLong(first, "effect/line/0/uid"), 0);
    EXPECT_EQ(FindCDBString(first, "effect/line/0/param/time"), "300");
    EXPECT_EQ(FindCDBString(first, "effect/line/0/param/x"), "4");
    EXPECT_EQ(FindCDBString(first, "effect/line/0/sys/label"), "go");
    EXPECT_EQ(FindCDBLong(first, "effect/line/0/sys/stack_level"), 1);
    EXPECT_EQ(FindCDBLong(first, "effect/line/0/sys/exec_count"), 1);
    EXPECT_EQ(FindCDBLong(first, "effect/line/1/uid"), 1);
    EXPECT_EQ(FindCDBString(first, "plane/overlap/name"), "fog");
    // The line index starts again at 0 on the new page while the uid goes on: the first page used
    // 0 and 1, so this line gets 2.
    EXPECT_EQ(FindCDBLong(Page(1), "effect/line/0/uid"), 2);
    EXPECT_EQ(Page(1)->FindData("effect/line/1/uid"), nullptr);
    EXPECT_EQ(Page(1)->GetNode("plane/overlap"), nullptr);
    // A faulty tag writes no line and keeps the counter.
    EXPECT_EQ(Page(2)->GetNode("effect/line"), nullptr);
    EXPECT_EQ(FindCDBLong(Page(2), "effect/setting/uid_count"), 3);
    EXPECT_EQ(TakeLog().size(), 1u);
}

TEST_F(PageTest, PriorAndNextCopyFromTheMacroReferences) {
    ASSERT_EQ(InitPlayer(), kGOk);
    ASSERT_EQ(AppendSheet("s", "%line%,%seq%,%bg%,%ov%,%music%,%st0_name%,%text%\n1,@go,,,,,\n"
                               "2,,$prior,$prior,$next,$next,a\n"),
              kGOk);
    ASSERT_EQ(player->Restart("go"), kGOk);
    IGCDBNode* local = player->GetLocalCDB();
    ASSERT_EQ(local->GetLongData("macro_ref/page/prior/plane/bg/no")->SetValue(8), kGOk);
    ASSERT_EQ(local->GetStringData("macro_ref/page/prior/plane/overlap/name")->SetString("rain"), kGOk);
    ASSERT_EQ(local->GetLongData("macro_ref/page/next/music/no")->SetValue(3), kGOk);
    ASSERT_EQ(local->GetStringData("macro_ref/page/next/plane/stand/0/name")->SetString("ken"), kGOk);
    ASSERT_EQ(player->Run(director.Get()), kGOk);
    EXPECT_EQ(FindCDBLong(Page(0), "plane/bg/no"), 8);
    // The copy takes over just what the reference holds. It has a number and no alpha, so the page
    // gets none either, not even the usual 255.
    EXPECT_EQ(Page(0)->FindData("plane/bg/plane_info/alpha"), nullptr);
    EXPECT_EQ(FindCDBString(Page(0), "plane/overlap/name"), "rain");
    EXPECT_EQ(FindCDBLong(Page(0), "music/no"), 3);
    EXPECT_EQ(Page(0)->FindData("music/volume"), nullptr);
    EXPECT_EQ(FindCDBString(Page(0), "plane/stand/0/name"), "ken");
}

}  // namespace
