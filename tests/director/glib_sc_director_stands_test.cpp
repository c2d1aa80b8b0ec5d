#include <gtest/gtest.h>

#include <fstream>

#include "director/director/plane_diff.h"
#include "tests/director/sc_director_fixture.h"
#include "tests/scenario/scenario_fixture.h"
#include "tests/director/stand_fixture.h"

namespace director_test {
namespace {

using runtime_testing::ScriptedApp;

class DirectorStandsTest : public ScDirectorTest {
protected:
    // Stand files are archives: written once the application has loaded its modules.
    void WriteStandFile() {
        const std::vector<uint8_t> bytes = stand_test::TwoFaceStand().Bytes();
        std::ofstream out(gameFolder + "/pic/a.stx", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    void DefineStand(const char* name, const char* stx) {
        IGCDBNode* table = player->GetTableCDB();
        const std::string key = std::string("stand/") + name;
        ASSERT_EQ(table->GetStringData((key + "/stx").c_str())->SetString(stx), kGOk);
        ASSERT_EQ(table->GetStringData((key + "/default_cloth").c_str())->SetString("day"), kGOk);
        ASSERT_EQ(table->GetLongData((key + "/face_map/day/1").c_str())->SetValue(1), kGOk);
    }
};

TEST_F(DirectorStandsTest, StandsComeFromTheirFilesAndAreFoundByTheirSlots) {
    RunDirector([&](ScriptedApp& app) {
        WriteStandFile();
        ASSERT_EQ(scDirector->Init(player.Get()), kGOk);
        DefineStand("hana", "a.stx");
        DefineStand("lost", "none.stx");
        // The large picture falls back to the plain one; an unknown stand has no data.
        EXPECT_TRUE(scDirector->CreateStandSprite("hana", "default", 1, true));
        EXPECT_TRUE(scDirector->CreateStandSprite("nobody", "default", 1, false));
        h.boxes.clear();
        EXPECT_FALSE(scDirector->CreateStandSprite("lost", "default", 1, false));
        ASSERT_EQ(h.boxes.size(), 1u);
        EXPECT_EQ(::Utf8(h.boxes[0]), "STXファイルがオープンできません(pic/none.stx)");

        const ref_ptr<IGCDBNode> page(new GLibCDBNode);
        ASSERT_EQ(page->GetStringData("plane/stand/2/name")->SetString("hana"), kGOk);
        ASSERT_EQ(page->GetStringData("plane/stand/2/cloth")->SetString("default"), kGOk);
        ASSERT_EQ(page->GetLongData("plane/stand/2/face")->SetValue(1), kGOk);
        EXPECT_EQ(scDirector->BuildPlane(page.Get(), nullptr, 0) & kPlaneChangeStands, kPlaneChangeStands);
        app.Step();
        EXPECT_NE(scDirector->FindLayer("st2"), nullptr);
        EXPECT_EQ(scDirector->FindLayer(" st2"), nullptr);
        EXPECT_EQ(scDirector->FindLayer("stage"), nullptr);  // slot 0, empty
        ASSERT_EQ(scDirector->Term(), kGOk);
    });
}

}  // namespace
}  // namespace director_test
