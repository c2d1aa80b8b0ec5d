/*
 * Tests a scene change in its two halves. ChooseSceneFade turns a page, the page before it, the
 * set of changed planes and the screen effect setting into a plain SceneFadeChoice. MakeSceneFade
 * then builds a fader plugin from such a choice and asks a ScenePictures for the pictures it
 * needs. The choice tests build page nodes and compare values; the making tests fill in choices by
 * hand and look at the plugin's type and at the requests it caused.
 */
#include "director/director/scene_transition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/cdb_data.h"
#include "foundation/cdb_node.h"
#include "imaging/create_bg.h"
#include "imaging/glib_alpha_map.h"
#include "scene/transitions/sf_cross_fade.h"
#include "scene/transitions/sf_panel_fade.h"
#include "scene/transitions/sf_rotate_fade.h"
#include "scene/transitions/sf_shading_off_fade.h"
#include "scene/transitions/sf_zoom_fade.h"
#include "director_fixture.h"

namespace {

ref_ptr<IGCDBNode> Page(const std::vector<std::pair<const char*, const char*>>& strings) {
    ref_ptr<IGCDBNode> page{new GLibCDBNode};
    for (const auto& [path, value] : strings) {
        // Paths are relative to the fade's settings, and values are stored as strings even where
        // they are numbers. Values elsewhere on the page are set through SetLong with their full
        // path.
        const std::string full = std::string("page_setting/scene_fade/") + path;
        EXPECT_EQ(page->GetStringData(full.c_str())->SetString(value), kGOk);
    }
    return page;
}

void SetLong(IGCDBNode* page, const char* path, int32_t value) {
    ASSERT_EQ(page->GetLongData(path)->SetValue(value), kGOk);
}

TEST(SceneFadeChoiceTest, TimeFollowsTheChangeAndTheScreenEffect) {
    ref_ptr<IGCDBNode> page = Page({});
    // The page sets no time here, so the changed planes decide: 600 for stands alone, 1200 once a
    // background or an event picture is involved, 1000 for an overlay.
    EXPECT_EQ(ChooseSceneFade(page.Get(), nullptr, kPlaneChangeStands, "normal").time, 600);
    EXPECT_EQ(ChooseSceneFade(page.Get(), nullptr, kPlaneChangeBg | kPlaneChangeStands, "").time, 1200);
    EXPECT_EQ(ChooseSceneFade(page.Get(), nullptr, kPlaneChangeCg, "").time, 1200);
    EXPECT_EQ(ChooseSceneFade(page.Get(), nullptr, kPlaneChangeOverlay, "").time, 1000);
    // A time on the page replaces those defaults. It is odd on purpose: "high" halves it and drops
    // the remainder, 1001 / 2 = 500.
    SetLong(page.Get(), "page_setting/scene_fade/time", 1001);
    EXPECT_EQ(ChooseSceneFade(page.Get(), nullptr, kPlaneChangeBg, "high").time, 500);
    // "none" still yields a cross fade, but one that cuts first, with curve 4 in place of the
    // usual 1.
    const SceneFadeChoice off = ChooseSceneFade(page.Get(), nullptr, kPlaneChangeBg, "none");
    EXPECT_TRUE(off.cutFirst);
    EXPECT_EQ(off.kind, SceneFadeKind::kCross);
    EXPECT_EQ(off.curveType, 4);
    EXPECT_FALSE(off.nonwait);
}

TEST(SceneFadeChoiceTest, ReadsEachTypesParameters) {
    SceneFadeChoice cross = ChooseSceneFade(Page({{"type", "cross"}}).Get(), nullptr, 0, "");
    EXPECT_EQ(cross.kind, SceneFadeKind::kCross);
    EXPECT_EQ(cross.curveType, 1);
    SceneFadeChoice rule = ChooseSceneFade(
        Page({{"type", "cross"}, {"param/file", "rule/a.pgx"}, {"param/range", "-16"}, {"param/trans", "3"}}).Get(),
        nullptr, 0, "");
    EXPECT_EQ(rule.kind, SceneFadeKind::kRuleCross);
    // A file parameter turns the plain cross fade into one by rule, with "pic/" put before its
    // path.
    EXPECT_EQ(rule.rulePath, "pic/rule/a.pgx");
    // One number carries two settings: in -16 the sign gives the direction and the magnitude gives
    // the softness.
    EXPECT_EQ(rule.softness, 16);
    EXPECT_TRUE(rule.reverse);
    EXPECT_EQ(rule.curveType, 3);
    // Softness stays within 1 to 255. "0" is raised to 1, the magnitude of -9999 is cut to 255, a
    // number too large for 32 bits also ends at 255, and text that is no number gives 1.
    for (const auto& [range, softness] : std::vector<std::pair<const char*, int32_t>>{
             {"0", 1}, {"-9999", 255}, {"99999999999", 255}, {"wide", 1}}) {
        EXPECT_EQ(ChooseSceneFade(Page({{"type", "cross"}, {"param/file", "r"}, {"param/range", range}}).Get(),
                                  nullptr, 0, "")
                      .softness,
                  softness)
            << range;
    }

    // Case does not matter, as "Reverse" shows. An empty type gives 2, the same as "both", whereas
    // a page without the parameter gives 0, as checked after the loop.
    for (const auto& [type, mode] : std::vector<std::pair<const char*, int32_t>>{
             {"Reverse", 1}, {"normal", 0}, {"both", 2}, {"", 2}}) {
        const SceneFadeChoice shade =
            ChooseSceneFade(Page({{"type", "shadeoff"}, {"param/type", type}, {"param/flush", "TRUE"}}).Get(),
                            nullptr, 0, "");
        EXPECT_EQ(shade.kind, SceneFadeKind::kShadingOff);
        EXPECT_EQ(shade.shadeMode, mode) << type;
        EXPECT_TRUE(shade.flush);
    }
    EXPECT_EQ(ChooseSceneFade(Page({{"type", "shadeoff"}}).Get(), nullptr, 0, "").shadeMode, 0);

    const SceneFadeChoice plain = ChooseSceneFade(Page({{"type", "rotate"}}).Get(), nullptr, 0, "");
    EXPECT_EQ(plain.rotateMode, 0x11);
    // Without param/round the screen makes half a turn. A given value is in degrees, so 720 / 360
    // = 2 turns, and text that is no number gives 0 turns, not the default half.
    EXPECT_FLOAT_EQ(plain.turns, 0.5f);
    const SceneFadeChoice rotate = ChooseSceneFade(
        Page({{"type", "rotate"}, {"param/zoom", "Both"}, {"param/rotate", "p"}, {"param/reverce", "true"},
              {"param/interpol", "b"}, {"param/round", "720"}})
            .Get(),
        nullptr, 0, "");
    EXPECT_EQ(rotate.rotateMode, 0x30 | 0x02 | 0x04 | 0x40);
    EXPECT_FLOAT_EQ(rotate.turns, 2.0f);
    EXPECT_FLOAT_EQ(ChooseSceneFade(Page({{"type", "rotate"}, {"param/round", "x"}}).Get(), nullptr, 0, "").turns, 0);

    EXPECT_EQ(ChooseSceneFade(Page({{"type", "panel"}, {"param/type", "5"}}).Get(), nullptr, 0, "").panelOrder, 5);
}

TEST(SceneFadeChoiceTest, ZoomOfTheSameEventPictureOnlyMoves) {
    ref_ptr<IGCDBNode> prev = Page({});
    ref_ptr<IGCDBNode> page = Page({{"type", "zoom"}});
    // Both pages show event picture 7, and only the new page's position differs. With the same
    // picture at both ends, nothing is zoomed away: the first end stays empty and the second
    // carries the picture to its new place.
    SetLong(prev.Get(), "plane/cg/no", 7);
    SetLong(page.Get(), "plane/cg/no", 7);
    ASSERT_EQ(page->GetLongArrayData("plane/cg/plane_info/pos")->SetAt(120, 0), kGOk);
    SceneFadeChoice zoom = ChooseSceneFade(page.Get(), prev.Get(), kPlaneChangeCg, "");
    EXPECT_EQ(zoom.kind, SceneFadeKind::kZoom);
    EXPECT_EQ(zoom.zoomFrom.picture, ZoomEnd::Picture::kNone);
    EXPECT_EQ(zoom.zoomTo.picture, ZoomEnd::Picture::kCg);
    EXPECT_EQ(zoom.zoomTo.number, 7);
    EXPECT_EQ(zoom.zoomTo.placement.x, 120);

    // With the event picture gone from the new page, the zoom leads from picture 7 of the previous
    // page to background 3.
    SetLong(page.Get(), "plane/cg/no", 0);
    SetLong(page.Get(), "plane/bg/no", 3);
    zoom = ChooseSceneFade(page.Get(), prev.Get(), kPlaneChangeCg, "");
    EXPECT_EQ(zoom.zoomFrom.picture, ZoomEnd::Picture::kCg);
    EXPECT_EQ(zoom.zoomTo.picture, ZoomEnd::Picture::kBg);
    EXPECT_EQ(zoom.zoomTo.number, 3);
}

// Pictures that exist only where the test says.
class FakePictures : public ScenePictures {
public:
    ref_ptr<IGBg> LoadCgPicture(int32_t number) override { return number == cg ? Picture() : ref_ptr<IGBg>(); }
    ref_ptr<IGBg> LoadBgPicture(int32_t) override { return {}; }
    ref_ptr<IGAlphaMap> LoadAlphaMap(const std::string& path) override {
        // The request is noted before the answer is decided, so asked also lists the maps and
        // pictures that were not found, in the order they were tried.
        asked.push_back("map " + path);
        if (!ruleMap) return {};
        ref_ptr<IGAlphaMap> map{new GLibAlphaMap};
        EXPECT_EQ(map->Create(4, 4), kGOk);
        return map;
    }
    ref_ptr<IGBg> LoadPicture(const std::string& path) override {
        asked.push_back("picture " + path);
        return rulePicture ? Picture() : ref_ptr<IGBg>();
    }
    static ref_ptr<IGBg> Picture() { return CreateBg(4, 4, 0, 0); }

    int32_t cg = 0;
    bool ruleMap = false;
    bool rulePicture = false;
    std::vector<std::string> asked;
};

class SceneFadeMakeTest : public director_test::DirectorFixture {
protected:
    SceneFadeMakeTest() {
        EXPECT_EQ(GetInterfaceMng()->RegisterFactory(kClassGLibAlphaMap, new GLibFactory<GLibAlphaMap>), kGOk);
    }
};

// Whether the cross fade wipes by a rule once it has a screen to fade from.
bool WipesByRule(IGFaderPlugin* fade) {
    auto* cross = dynamic_cast<SfCrossFade*>(fade);
    // A null fader and one of another kind both end here, since the cast gives null for either.
    if (!cross) return false;
    // The source is 4 by 4, the same size as the maps and pictures that FakePictures hands out.
    cross->SetSource(100, FakePictures::Picture().Get());
    return cross->GetRuleMap() != nullptr;
}

TEST_F(SceneFadeMakeTest, RuleFallsBackFromMapToPictureToPlainFade) {
    SceneFadeChoice choice;
    choice.kind = SceneFadeKind::kRuleCross;
    choice.rulePath = "pic/r";
    FakePictures pictures;
    ref_ptr<IGFaderPlugin> fade = MakeSceneFade(choice, pictures);
    // With neither map nor picture the result is still a cross fade, not null, so a missing rule
    // file does not stop the scene change.
    ASSERT_NE(dynamic_cast<SfCrossFade*>(fade.Get()), nullptr);
    EXPECT_FALSE(WipesByRule(fade.Get()));
    // The map is tried first and the picture only after it has failed.
    EXPECT_EQ(pictures.asked, (std::vector<std::string>{"map pic/r", "picture pic/r"}));
    pictures.rulePicture = true;
    fade = MakeSceneFade(choice, pictures);
    EXPECT_TRUE(WipesByRule(fade.Get()));
    pictures.ruleMap = true;
    // Cleared so that the last check sees this call alone: once the map is found, the picture is
    // not asked for.
    pictures.asked.clear();
    fade = MakeSceneFade(choice, pictures);
    EXPECT_TRUE(WipesByRule(fade.Get()));
    EXPECT_EQ(pictures.asked, std::vector<std::string>{"map pic/r"});
}

TEST_F(SceneFadeMakeTest, EachKindMakesItsTransition) {
    FakePictures pictures;
    SceneFadeChoice choice;
    // A choice left at its defaults is a plain cross fade.
    EXPECT_NE(dynamic_cast<SfCrossFade*>(MakeSceneFade(choice, pictures).Get()), nullptr);
    choice.kind = SceneFadeKind::kShadingOff;
    EXPECT_NE(dynamic_cast<SfShadingOffFade*>(MakeSceneFade(choice, pictures).Get()), nullptr);
    choice.kind = SceneFadeKind::kRotate;
    EXPECT_NE(dynamic_cast<SfRotateFade*>(MakeSceneFade(choice, pictures).Get()), nullptr);
    choice.kind = SceneFadeKind::kPanel;
    EXPECT_NE(dynamic_cast<SfPanelFade*>(MakeSceneFade(choice, pictures).Get()), nullptr);
    choice.kind = SceneFadeKind::kZoom;
    choice.zoomFrom.picture = ZoomEnd::Picture::kCg;
    // FakePictures knows no event picture 9, because its cg is still 0, so the load returns null
    // and the zoom has to be made without it.
    choice.zoomFrom.number = 9;
    EXPECT_NE(dynamic_cast<SfZoomFade*>(MakeSceneFade(choice, pictures).Get()), nullptr)
        << "a missing picture leaves that end empty";
}

}  // namespace
