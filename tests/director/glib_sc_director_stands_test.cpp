#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "director/director/plane_diff.h"
#include "foundation/class_guids.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/scope_exit.h"
#include "scenario/cdb_read.h"
#include "tests/director/sc_director_fixture.h"
#include "tests/scenario/scenario_fixture.h"
#include "tests/director/stand_fixture.h"
#include "tests/support/frame_probe.h"
#include "ui/display_screen_image.h"

namespace director_test {
namespace {

using brovel_test::FrameLimit;
using brovel_test::FrameProbe;
using runtime_testing::ScriptedApp;

// A save request, as a save slot makes it: keeps, for each page, the frame on the screen
// when the request ran and the thumbnail that the save then carried.
class ThumbnailSave : public GLibUnknown<GLibScRequestProc> {
public:
    struct Made {
        SaveThumbnail shown;
        SaveThumbnail saved;
    };
    GLIB_SC_SEQ_RESULT Invoke(const char*, const char*, IGScPlayer* player) override {
        Made& made = saves[FindCDBString(player->GetPageNode(), "text/text")];
        made.shown = CaptureScreenImage();
        ref_ptr<GLibMemStream> save(new GLibMemStream);
        EXPECT_EQ(player->SaveToStream(save.Get(), "slot"), kGOk);
        save->Seek(0);
        EXPECT_EQ(player->ReadSaveInfo(save.Get(), nullptr, &made.saved, nullptr), kGOk);
        return GLIB_SC_SEQ_CONTINUE;
    }
    std::map<std::string, Made> saves;
};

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

// Saves made on pages whose stands change, once the page has settled and before anything
// else happened on it: the thumbnail is the page as it stays, not the moment its text came
// while the transition ran and the stands still moved.
TEST_F(DirectorStandsTest, ASaveOnASettledPageShowsItAsItStays) {
    WriteTable("main.csv",
               "%line%,%seq%,%st0_name%,%st0_face%,%st0_pos%,%st1_name%,%st1_face%,%st1_pos%,%text%\n"
               "10,@start,,,,,,,\n"
               "20,,hana,1,,yuki,1,,both\n"
               "30,,hana,1,,,,,leave\n"
               "40,,,,,,,,none\n"
               "50,,hana,1,,,,,enter\n");
    // Time enough for a page's transition and the stand moves after it.
    constexpr uint32_t kSettledMs = 3000;
    const std::set<std::string> savedPages = {"leave", "enter"};
    const ref_ptr<ThumbnailSave> save(new ThumbnailSave);
    RunDirector([&](ScriptedApp& app) {
        WriteStandFile();
        DefineStand("hana", "a.stx");
        DefineStand("yuki", "a.stx");
        ASSERT_EQ(system->GetLongData("savedata/thumbnail")->SetValue(1), kGOk);
        // The frames come from the display, as the game gives them to saves.
        ASSERT_EQ(GetInterfaceMng()->RegisterInstance(kInstanceScreenImageSource, new DisplayScreenImageSource(app)),
                  kGOk);
        const ScopeExit unregister([] {
            EXPECT_EQ(GetInterfaceMng()->RegisterInstance(kInstanceScreenImageSource, nullptr), kGOk);
        });
        ASSERT_EQ(player->RegisterRequestProc("save", save.Get()), kGOk);

        uint32_t shownAt = 0;
        scDirector->text->onText = [&] { shownAt = h.Now(); };
        // Each page is saved (when it is one of the saved pages), then ended.
        const ref_ptr<FrameProbe> probe(new FrameProbe(FrameLimit("the story never ended"), [&] {
            if (shownAt == 0 || h.Now() - shownAt < kSettledMs) return;
            const std::string page = scDirector->text->texts.back();
            if (savedPages.count(page) && !save->saves.count(page)) {
                ASSERT_EQ(player->PostRequest("save", nullptr), kGOk);
                return;
            }
            if (player->GetPendingRequest()) return;
            scDirector->EndPageWait();
            shownAt = 0;
        }));
        ASSERT_EQ(app.GetRootJob()->AddChild(probe.Get(), 0), kGOk);
        EXPECT_EQ(Play(), kGOk);
        ASSERT_EQ(probe->Detach(), kGOk);
    });
    for (const std::string& page : savedPages) {
        SCOPED_TRACE(page);
        ASSERT_EQ(save->saves.count(page), 1u);
        const ThumbnailSave::Made& made = save->saves.at(page);
        ASSERT_FALSE(made.shown.IsEmpty());
        EXPECT_EQ(made.saved.width, made.shown.width);
        EXPECT_EQ(made.saved.height, made.shown.height);
        EXPECT_TRUE(made.saved.pixels == made.shown.pixels);
    }
}

}  // namespace
}  // namespace director_test
