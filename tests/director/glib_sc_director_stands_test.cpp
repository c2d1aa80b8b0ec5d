#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "director/director/plane_diff.h"
#include "foundation/class_guids.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/scope_exit.h"
#include "imaging/create_bg.h"
#include "scenario/cdb_read.h"
#include "scene/sprites/glib_sprite_bg.h"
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

// Time enough for a page's transition and the stand moves or picture fades after it.
constexpr uint32_t kSettledMs = 3000;

class DirectorStandsTest : public ScDirectorTest {
protected:
    // Stand files are archives: written once the application has loaded its modules. Face
    // 3 is a still face of its own, yellow.
    void WriteStandFile() {
        stand_test::StxBuilder stx = stand_test::TwoFaceStand();
        stx.Layer("f3", {10, 5, 20, 15}, 0xFFFFFF00);
        stx.Face(3, 0, {"f3"});
        const std::vector<uint8_t> bytes = stx.Bytes();
        std::ofstream out(gameFolder + "/pic/a.stx", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    void DefineStand(const char* name, const char* stx) {
        IGCDBNode* table = player->GetTableCDB();
        const std::string key = std::string("stand/") + name;
        ASSERT_EQ(table->GetStringData((key + "/stx").c_str())->SetString(stx), kGOk);
        ASSERT_EQ(table->GetStringData((key + "/default_cloth").c_str())->SetString("day"), kGOk);
        for (const int32_t face : {1, 3})
            ASSERT_EQ(table->GetLongData((key + "/face_map/day/" + std::to_string(face)).c_str())->SetValue(face),
                      kGOk);
    }
    // Runs main with the stands "hana" and "yuki" defined, saves that carry thumbnails taken
    // from the display as the game gives them, and save as the request "save".
    void RunSaving(ThumbnailSave* save, const std::function<void(ScriptedApp&)>& main) {
        RunDirector([&](ScriptedApp& app) {
            WriteStandFile();
            DefineStand("hana", "a.stx");
            DefineStand("yuki", "a.stx");
            ASSERT_EQ(system->GetLongData("savedata/thumbnail")->SetValue(1), kGOk);
            ASSERT_EQ(
                GetInterfaceMng()->RegisterInstance(kInstanceScreenImageSource, new DisplayScreenImageSource(app)),
                kGOk);
            const ScopeExit unregister([] {
                EXPECT_EQ(GetInterfaceMng()->RegisterInstance(kInstanceScreenImageSource, nullptr), kGOk);
            });
            ASSERT_EQ(player->RegisterRequestProc("save", save), kGOk);
            main(app);
        });
    }
    // Plays the story page by page: each page of text ends once it has settled and hold
    // (given the page's text and the time since it came) answers false; the screen it ends
    // with goes into settled.
    void PlayPages(ScriptedApp& app, std::map<std::string, SaveThumbnail>& settled,
                   const std::function<bool(const std::string&, uint32_t)>& hold) {
        uint32_t shownAt = 0;
        scDirector->text->onText = [&] { shownAt = h.Now(); };
        const ref_ptr<FrameProbe> probe(new FrameProbe(FrameLimit("the story never ended"), [&] {
            if (shownAt == 0) return;
            const uint32_t since = h.Now() - shownAt;
            const std::string page = scDirector->text->texts.back();
            if (hold(page, since) || since < kSettledMs) return;
            settled[page] = CaptureScreenImage();
            scDirector->EndPageWait();
            shownAt = 0;
        }));
        ASSERT_EQ(app.GetRootJob()->AddChild(probe.Get(), 0), kGOk);
        EXPECT_EQ(Play(), kGOk);
        ASSERT_EQ(probe->Detach(), kGOk);
    }
    // The pages of these texts change their pictures by fading each layer by itself.
    void FadeByThemselves(const std::set<std::string>& texts) {
        scDirector->beforePage = [texts](TestDirector& d) {
            IGCDBNode* page = d.GetPlayer()->GetPageNode();
            if (texts.count(FindCDBString(page, "text/text"))) {
                ASSERT_EQ(page->GetLongData("page_setting/scene_fade/dynamic")->SetValue(1), kGOk);
            }
        };
    }
};

bool SameFrame(const SaveThumbnail& a, const SaveThumbnail& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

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

// The columns of a story of stand pages, and its start.
constexpr const char* kStandsSheetHeader =
    "%line%,%seq%,%st0_name%,%st0_face%,%st0_pos%,%st1_name%,%st1_face%,%st1_pos%,%text%\n"
    "10,@start,,,,,,,\n";

// Saves made on pages whose stands change. Once the page has settled the thumbnail is the
// page as it stays, not the moment its text came while the transition ran, the stands
// still moved or a stand's picture still faded to its new face; a save requested before
// that shows the page as the screen was when the request came, never the page before.
TEST_F(DirectorStandsTest, ASaveShowsItsPageAsItStaysOrAsItWasWhenRequested) {
    WriteTable("main.csv", std::string(kStandsSheetHeader) +
                               "20,,hana,1,,yuki,1,,both\n"
                               "30,,hana,1,,,,,leave\n"
                               "40,,,,,,,,none\n"
                               "50,,hana,1,,,,,enter\n"
                               "60,,hana,3,,,,,face\n"
                               "70,,hana,1,,,,,back\n");
    // Pages whose pictures fade by themselves, as a layer's effect makes them: the stand's
    // new face fades in over the old one, with no move.
    const std::set<std::string> fadingPages = {"face", "back"};
    // When each saved page is saved, counted from its text; "back" while its face fades.
    const std::map<std::string, uint32_t> saveAfterMs = {
        {"leave", kSettledMs}, {"enter", kSettledMs}, {"face", kSettledMs}, {"back", 300}};
    const ref_ptr<ThumbnailSave> save(new ThumbnailSave);
    std::map<std::string, SaveThumbnail> settled;
    RunSaving(save.Get(), [&](ScriptedApp& app) {
        FadeByThemselves(fadingPages);
        // Each page is saved (when it is one of the saved pages), then ended once settled.
        PlayPages(app, settled, [&](const std::string& page, uint32_t since) {
            const auto saveAt = saveAfterMs.find(page);
            if (saveAt != saveAfterMs.end() && since >= saveAt->second && !save->saves.count(page)) {
                EXPECT_EQ(player->PostRequest("save", nullptr), kGOk);
                return true;
            }
            return player->GetPendingRequest() != nullptr;
        });
    });
    for (const auto& [page, afterMs] : saveAfterMs) {
        SCOPED_TRACE(page);
        ASSERT_EQ(save->saves.count(page), 1u);
        const ThumbnailSave::Made& made = save->saves.at(page);
        ASSERT_FALSE(made.shown.IsEmpty());
        EXPECT_TRUE(SameFrame(made.saved, made.shown));
        // The early save came while the page still changed.
        if (afterMs < kSettledMs) {
            EXPECT_FALSE(SameFrame(made.shown, settled.at(page)));
        }
    }
}

// The colour of a frame's pixel, 0xRRGGBB.
uint32_t ColourAt(const SaveThumbnail& frame, const GPoint& at) {
    const uint8_t* p = frame.pixels.data() + (size_t(at.y) * frame.width + size_t(at.x)) * 4;
    return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

// Pages whose pictures fade by themselves: a stand whose face changes, one that joins and
// one that leaves stand where the page places them (or are gone), while the pictures fade
// and once they have. A stand alone stands at the screen's left edge, its bottom on the
// screen's; of two, the second stands 200 pixels in, the first off the screen.
TEST_F(DirectorStandsTest, StandsOnPagesThatFadeByThemselvesStandWhereThePagePlacesThem) {
    WriteTable("main.csv", std::string(kStandsSheetHeader) +
                               "20,,hana,1,,,,,alone\n"
                               "30,,hana,3,,,,,face\n"
                               "40,,hana,3,,yuki,1,,joined\n"
                               "50,,hana,3,,,,,left\n");
    constexpr uint32_t kNothing = 0x000000, kGreen = 0x00FF00, kYellow = 0xFFFF00;
    constexpr GPoint kAloneFace{15, 580}, kSecondFace{215, 580};
    // Where a picture that kept its own position would show, all the while.
    constexpr GPoint kCorner{15, 10};
    struct Sight {
        GPoint at;
        uint32_t colour;
    };
    // What each faded page shows once it has settled.
    const std::map<std::string, std::vector<Sight>> settledSights = {
        {"face", {{kAloneFace, kYellow}}},
        {"joined", {{kSecondFace, kGreen}}},
        {"left", {{kAloneFace, kYellow}, {kSecondFace, kNothing}}}};
    constexpr uint32_t kMidFadeMs = 300;
    std::map<std::string, SaveThumbnail> midFade, settled;
    RunSaving(ref_ptr<ThumbnailSave>(new ThumbnailSave).Get(), [&](ScriptedApp& app) {
        std::set<std::string> faded;
        for (const auto& [page, sights] : settledSights) faded.insert(page);
        FadeByThemselves(faded);
        PlayPages(app, settled, [&](const std::string& page, uint32_t since) {
            if (since >= kMidFadeMs && !midFade.count(page)) midFade[page] = CaptureScreenImage();
            return false;
        });
    });
    for (const auto& [page, sights] : settledSights) {
        SCOPED_TRACE(page);
        ASSERT_EQ(midFade.count(page), 1u);
        ASSERT_EQ(settled.count(page), 1u);
        EXPECT_EQ(ColourAt(midFade.at(page), kCorner), kNothing);
        EXPECT_EQ(ColourAt(settled.at(page), kCorner), kNothing);
        for (const Sight& sight : sights) {
            SCOPED_TRACE(testing::Message() << sight.at.x << "," << sight.at.y);
            EXPECT_EQ(ColourAt(settled.at(page), sight.at), sight.colour);
        }
    }
}

// A page left at once, while it still changes, and what it ends as: the face of the stand
// that changed, fully shown in its place.
struct HurriedPage {
    const char* name;
    const char* row;  // the sheet row of the page, its text "hurried"
    bool dynamic;     // its pictures fade by themselves
    GPoint face;
    uint32_t colour;
};

const HurriedPage kHurriedPages[] = {
    // Its stands still move: a second one comes in, 200 pixels in, the first off the screen.
    {"StandsMoving", "30,,hana,1,,yuki,1,,hurried\n", false, {215, 580}, 0x00FF00},
    // A stand's picture still fades to its new face.
    {"FaceFading", "30,,hana,3,,,,,hurried\n", true, {15, 580}, 0xFFFF00},
};

class DirectorStandsMenuTest : public DirectorStandsTest, public ::testing::WithParamInterface<HurriedPage> {};

// A page left at once, before it settled, and a menu after it. The automatic save made as
// the menu comes shows that page as it ended, never the page before it nor a moment of its
// change; a save made at the open menu shows the menu as it opened, though its look changed
// since (an item lit up under the pointer).
TEST_P(DirectorStandsMenuTest, SavesAroundAMenuShowThePageLeftAtOnceAsItEndedAndTheMenuAsItOpened) {
    const HurriedPage& hurried = GetParam();
    WriteTable("main.csv", std::string(kStandsSheetHeader) + "20,,hana,1,,,,,alone\n" + hurried.row +
                               "40,$menu_begin\n"
                               "↓,\"$menu_item 1, on, on\"\n"
                               "↓,$menu_end\n"
                               "50,*on\n");
    std::filesystem::create_directories(gameFolder + "/savestream");
    ASSERT_EQ(system->GetStringData("savestream/path")->SetString("savestream"), kGOk);
    const ref_ptr<ThumbnailSave> save(new ThumbnailSave);
    SaveThumbnail pageBefore, atOpen, autosaved;
    RunSaving(save.Get(), [&](ScriptedApp& app) {
        const ref_ptr<GLibSpriteBg> litItem(new GLibSpriteBg);
        const ref_ptr<IGBg> light = CreateBg(200, 40, 0, 0);
        ASSERT_EQ(light->Fill(0xFFFFFF, nullptr), kGOk);
        ASSERT_EQ(litItem->SetImage(light.Get()), kGOk);
        if (hurried.dynamic) FadeByThemselves({"hurried"});
        uint32_t shownAt = 0;
        scDirector->text->onText = [&] { shownAt = h.Now(); };
        int32_t framesOpen = 0;
        const ref_ptr<FrameProbe> probe(new FrameProbe(FrameLimit("the menu was never answered"), [&] {
            TestDirector& d = *scDirector;
            // The open menu as it opened, then an item lights up; the save is asked for once
            // the lit item is on the screen, and the menu is answered after it.
            if (d.menu->HasParent() && !d.menu->IsBusy()) {
                ++framesOpen;
                if (framesOpen == 3) {
                    atOpen = CaptureScreenImage();
                    ASSERT_EQ(d.menu->AddChild(litItem.Get(), 0), kGOk);
                } else if (framesOpen > 5 && save->saves.empty()) {
                    ASSERT_EQ(player->PostRequest("save", nullptr), kGOk);
                } else if (!save->saves.empty()) {
                    d.menu->Choose(1);
                }
                return;
            }
            if (shownAt == 0) return;
            // The reader clicks on as soon as the second page's text is there.
            if (d.text->texts.back() == "hurried") {
                d.EndPageWait();
            } else if (h.Now() - shownAt >= kSettledMs) {
                pageBefore = CaptureScreenImage();
                d.EndPageWait();
                shownAt = 0;
            }
        }));
        ASSERT_EQ(app.GetRootJob()->AddChild(probe.Get(), 0), kGOk);
        EXPECT_EQ(Play(), kGOk);
        ASSERT_EQ(probe->Detach(), kGOk);
        std::vector<std::filesystem::path> autosaves;
        for (const auto& entry : std::filesystem::directory_iterator(gameFolder + "/savestream"))
            autosaves.push_back(entry.path());
        ASSERT_EQ(autosaves.size(), 1u);
        ASSERT_EQ(player->ReadSaveInfoFromFile(autosaves[0].c_str(), nullptr, &autosaved, nullptr), kGOk);
    });
    ASSERT_FALSE(atOpen.IsEmpty());
    // The page before looks otherwise, so a save that kept it would show.
    EXPECT_FALSE(SameFrame(pageBefore, atOpen));
    EXPECT_TRUE(SameFrame(autosaved, atOpen));
    ASSERT_FALSE(autosaved.IsEmpty());
    EXPECT_EQ(ColourAt(autosaved, hurried.face), hurried.colour);
    ASSERT_EQ(save->saves.size(), 1u);
    const ThumbnailSave::Made& made = save->saves.begin()->second;
    EXPECT_FALSE(SameFrame(made.shown, atOpen));
    EXPECT_TRUE(SameFrame(made.saved, atOpen));
}

INSTANTIATE_TEST_SUITE_P(Pages, DirectorStandsMenuTest, ::testing::ValuesIn(kHurriedPages),
                         [](const ::testing::TestParamInfo<HurriedPage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace director_test
