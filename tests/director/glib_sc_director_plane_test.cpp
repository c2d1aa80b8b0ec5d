/*
 * Checks how the director builds the picture layers of a page and which changes it reports against
 * the page before. Each test fills a page node by hand, passes it to BuildPlane or DiffPlane
 * inside a headless run, and then reads the layers, their pixels or the error log. The pictures
 * and tables are written by the fixture's constructor, ahead of the run in which the director is
 * initialised. Change masks are tested bit by bit where a build may report more than the test is
 * about, and compared whole where nothing else may be reported.
 */
#include <gtest/gtest.h>

#include "director/director/plane_diff.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "imaging/bg_loaders.h"
#include "imaging/ig_bg_mng.h"
#include "scenario/cdb_read.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "tests/director/sc_director_fixture.h"

namespace director_test {
namespace {

using runtime_testing::ScriptedApp;

class DirectorPlaneTest : public ScDirectorTest {
protected:
    DirectorPlaneTest() {
        WritePicture("red.png", 800, 600, 0xFF0000);
        WritePicture("ov.png", 40, 20, 0x00FF00);
        // Number 3 names a picture that is never written: it is known to the table but can't be
        // loaded.
        WriteTable("_bg.csv", "%no%,%filename%\n1,red.png\n3,gone.png\n");
        WriteTable("_cg.csv", "%no%,%filename%,%thumbnail%\n1,red.png,\n");
    }
    // Runs main with the director initialised on the player.
    void RunInit(const std::function<void(ScriptedApp&)>& main) {
        RunDirector([&](ScriptedApp& app) {
            ASSERT_EQ(scDirector->Init(player.Get()), kGOk);
            // A fatal failure inside main returns from main only, so Term still follows.
            main(app);
            ASSERT_EQ(scDirector->Term(), kGOk);
        });
    }
    static ref_ptr<IGCDBNode> Page() { return ref_ptr<IGCDBNode>(new GLibCDBNode); }
    // The position array holds x and then y, with y kept at 0; the zoom is the same for both axes,
    // and 4096 means actual size.
    static void SetPicture(IGCDBNode* page, const char* kind, int32_t no, int32_t x, int32_t zoom) {
        const std::string path = std::string("plane/") + kind;
        ASSERT_EQ(page->GetLongData((path + "/no").c_str())->SetValue(no), kGOk);
        IGCDBDataLongArray* pos = page->GetLongArrayData((path + "/plane_info/pos").c_str());
        ASSERT_EQ(pos->SetAt(x, 0), kGOk);
        ASSERT_EQ(pos->SetAt(0, 1), kGOk);
        IGCDBDataLongArray* zooms = page->GetLongArrayData((path + "/plane_info/zoom").c_str());
        ASSERT_EQ(zooms->SetAt(zoom, 0), kGOk);
        ASSERT_EQ(zooms->SetAt(zoom, 1), kGOk);
    }
    // Where the picture's left edge landed on row 300: the first red column.
    int32_t LeftEdge(const char* layer) {
        // The picture is red all over, so the first red column is its left edge. A result of -1
        // means that no red was found on the row.
        for (int32_t x = 0; x < 800; ++x)
            if (LayerPixel(scDirector->FindLayer(layer), x, 300) == 0xFF0000) return x;
        return -1;
    }
};

TEST_F(DirectorPlaneTest, PicturesArePlacedAboutTheScreenCentre) {
    RunInit([&](ScriptedApp&) {
        struct Case {
            const char* kind;
            int32_t x, zoom;
            int32_t edge;
        };
        // A background's offset only counts with a zoom; an event picture's always.
        const Case cases[] = {
            {"bg", 100, 4096, 0}, {"bg", 100, 5000, 12}, {"cg", 100, 4096, 100}, {"cg", 0, 4096, 0}};
        for (const Case& c : cases) {
            const ref_ptr<IGCDBNode> page = Page();
            SetPicture(page.Get(), c.kind, 1, c.x, c.zoom);
            const uint32_t mask = scDirector->BuildPlane(page.Get(), nullptr, 0);
            // Only the bit of the kind under test is looked at, chosen by the first letter of its
            // name.
            EXPECT_NE(mask & (c.kind[0] == 'b' ? kPlaneChangeBg : kPlaneChangeCg), 0u);
            EXPECT_EQ(LeftEdge(c.kind), c.edge) << c.kind << " " << c.x << " " << c.zoom;
        }
        // The event picture was marked as seen for the gallery.
        EXPECT_EQ(FindCDBLong(player->GetGlobalCDB(), "/cg/1"), 1);
        EXPECT_EQ(ErrorLog(), "");
    });
}

TEST_F(DirectorPlaneTest, AMissingPictureSkipsItsPlacementWithAScriptError) {
    RunInit([&](ScriptedApp&) {
        const ref_ptr<IGCDBNode> page = Page();
        SetPicture(page.Get(), "bg", 3, 100, 5000);
        scDirector->BuildPlane(page.Get(), nullptr, 0);
        // The layer still gets a content sprite, but nothing is drawn in it, so the pixel reads 0.
        EXPECT_NE(scDirector->FindLayer("bg")->GetContent(), nullptr);
        EXPECT_EQ(LayerPixel(scDirector->FindLayer("bg"), 0, 0), 0u);
        EXPECT_NE(ErrorLog().find("背景画像が読み込めません(3)"), std::string::npos) << ErrorLog();
    });
}

TEST_F(DirectorPlaneTest, AnOverlayPictureIsCentredAndMovedByItsFields) {
    RunInit([&](ScriptedApp&) {
        struct Case {
            const char* overlay;
            GVector3 pos;
            uint8_t alpha;
        };
        // The picture is 40 by 20, so centred it stands at (800 - 40) / 2 = 380 and (600 - 20) / 2
        // = 290. The fields add 10 and 20 to that; without them the alpha is 255.
        const Case cases[] = {{"ov.png,10,20,128", {390, 310, 0}, 128}, {"ov.png", {380, 290, 0}, 255}};
        for (const Case& c : cases) {
            const ref_ptr<IGCDBNode> page = Page();
            ASSERT_EQ(page->GetStringData("plane/overlap/name")->SetString(c.overlay), kGOk);
            EXPECT_EQ(scDirector->BuildPlane(page.Get(), nullptr, 0) & kPlaneChangeOverlay, kPlaneChangeOverlay);
            GLibSprite* shown = scDirector->FindLayer("ov")->GetContent();
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->GetPos().x, c.pos.x) << c.overlay;
            EXPECT_EQ(shown->GetPos().y, c.pos.y) << c.overlay;
            EXPECT_EQ(shown->GetAlpha(), c.alpha) << c.overlay;
        }
    });
}

TEST_F(DirectorPlaneTest, CloseUpPagesCarryTheBandsOverABlurredBackground) {
    RunInit([&](ScriptedApp&) {
        const ref_ptr<IGCDBNode> before = Page(), page = Page();
        SetPicture(before.Get(), "bg", 1, 0, 4096);
        SetPicture(page.Get(), "bg", 1, 0, 4096);
        ASSERT_EQ(page->GetLongData("plane/zoom/mode")->SetValue(1), kGOk);
        ASSERT_EQ(page->GetStringData("plane/overlap/name")->SetString("#sep"), kGOk);
        const uint32_t diff = scDirector->DiffPlane(page.Get(), before.Get());
        // Both pages name the same background, so the close-up mode alone must mark the background
        // and the standing pictures as changed.
        EXPECT_EQ(diff & (kPlaneChangeBg | kPlaneChangeStands), kPlaneChangeBg | kPlaneChangeStands);
        scDirector->BuildPlane(page.Get(), before.Get(), 0);
        // The build rewrites the overlay name in the page it was given, so the caller's node is
        // changed.
        EXPECT_EQ(FindCDBString(page.Get(), "plane/overlap/name"), "#obi");
        auto* band = dynamic_cast<GLibSpriteBg*>(scDirector->FindLayer("ov")->GetContent());
        ASSERT_NE(band, nullptr);
        ref_ptr<IGBg> picture;
        ASSERT_EQ(band->GetImage(&picture, nullptr), kGOk);
        ASSERT_TRUE(picture);
        // Pixels are indexed as y * 800 + x and the top byte is the alpha: opaque at row 10, fully
        // clear at row 300.
        EXPECT_EQ(picture->GetBits()[10 * 800 + 400] >> 24, 0xFFu);   // the top band
        EXPECT_EQ(picture->GetBits()[300 * 800 + 400] >> 24, 0x00u);  // clear between
        // The close-up background is the blurred variant, kept in the image cache.
        IGBg* cached = nullptr;
        EXPECT_EQ(FindInstance<IGBgMng>(kInstanceBgMng)->FindCached("boke_bg:1:1", &cached), kGOk);
        AdoptBg(cached);
    });
}

TEST_F(DirectorPlaneTest, TheWindowCountsAsAChangeUnlessTheHistoryIsShown) {
    RunInit([&](ScriptedApp&) {
        const ref_ptr<IGCDBNode> page = Page();
        ASSERT_EQ(page->GetLongData("page_setting/window/hide")->SetValue(1), kGOk);
        SetPicture(page.Get(), "bg", 1, 0, 4096);
        // A page compared with itself differs in nothing, so the window is the one change left,
        // even though this page hides it. The whole mask is compared, so a stray bit fails the
        // test.
        EXPECT_EQ(scDirector->DiffPlane(page.Get(), page.Get()), uint32_t(kPlaneChangeWindow));
        ASSERT_EQ(player->GetLocalCDB()->GetLongData("/system/history/active")->SetValue(1), kGOk);
        EXPECT_EQ(scDirector->DiffPlane(page.Get(), page.Get()), 0u);
    });
}

}  // namespace
}  // namespace director_test
