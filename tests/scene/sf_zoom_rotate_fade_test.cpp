// The zoom and rotate fades on the 800 by 600 screen: placements moving and scaling with
// the pictures cross-fading over black, and pictures turning, growing and fading.
#include <gtest/gtest.h>

#include "fade_model.h"
#include "scene/transitions/sf_rotate_fade.h"
#include "scene/transitions/sf_zoom_fade.h"
#include "scene_fixture.h"

namespace {

using scene_test::ModelOver;
using scene_test::SceneFixture;

constexpr uint32_t kA = 0xC03010, kB = 0x1060F0, kOld = 0x808080, kNew = 0x20E040, kStale = 0x123456;

class ScreenFadeTest : public SceneFixture {
protected:
    ScreenFadeTest() : screen(Solid(800, 600, kNew)), old(Solid(800, 600, kOld)) {}
    // A frame of a 1000 ms fade over a screen still holding an earlier frame.
    ref_ptr<IGBg> FrameAt(IGFaderPlugin& fade, int32_t elapsed) {
        ref_ptr<IGBg> dst = Solid(800, 600, kStale);
        fade.Progress(1000, elapsed, screen.Get());
        fade.Draw(dst.Get(), nullptr, screen.Get());
        return dst;
    }
    static uint32_t At(IGBg* image, int32_t x, int32_t y) { return image->GetLines()[y][x] & 0xFFFFFF; }
    static SfZoomFade::Placement Place(int32_t x, int32_t y, float scale, uint32_t colour) {
        SfZoomFade::Placement p;
        p.x = x;
        p.y = y;
        p.scaleX = p.scaleY = scale;
        if (colour != 0) p.picture = Solid(16, 16, colour);
        return p;
    }

    ref_ptr<IGBg> screen, old;
};

TEST_F(ScreenFadeTest, AZoomBetweenEqualPlacementsFadesTheSecondPictureOverTheFirstOnBlack) {
    ref_ptr<SfZoomFade> fade(new SfZoomFade(Place(0, 0, 0.1f, kA), Place(0, 0, 0.1f, kB), 0));
    fade->SetSource(1000, old.Get());
    // 80 by 60 about the screen centre; black around it.
    for (const auto& [elapsed, centre] : {std::pair{0, kA}, {500, ModelOver(kA, kB, 127)}, {1000, kB}}) {
        ref_ptr<IGBg> frame = FrameAt(*fade, elapsed);
        EXPECT_EQ(At(frame.Get(), 400, 300), centre) << elapsed;
        EXPECT_EQ(At(frame.Get(), 360, 270), centre) << elapsed;
        EXPECT_EQ(At(frame.Get(), 359, 300), 0u) << elapsed;
        EXPECT_EQ(At(frame.Get(), 440, 330), 0u) << elapsed;
    }
}

TEST_F(ScreenFadeTest, AZoomMovesAndScalesSlowFastSlow) {
    ref_ptr<SfZoomFade> fade(new SfZoomFade(Place(-200, 0, 0.1f, kA), Place(200, 100, 0.3f, kB), 0));
    ref_ptr<IGBg> start = FrameAt(*fade, 0);
    EXPECT_EQ(At(start.Get(), 200, 300), kA);  // 80 by 60 about (200, 300)
    EXPECT_EQ(At(start.Get(), 241, 300), 0u);
    ref_ptr<IGBg> middle = FrameAt(*fade, 500);
    EXPECT_FLOAT_EQ(fade->GetProgress(), 0.5f);
    // 160 by 120 about (400, 350).
    EXPECT_EQ(At(middle.Get(), 321, 291), ModelOver(kA, kB, 127));
    EXPECT_EQ(At(middle.Get(), 319, 350), 0u);
    ref_ptr<IGBg> end = FrameAt(*fade, 1000);
    EXPECT_EQ(At(end.Get(), 481, 311), kB);  // 240 by 180 about (600, 400)
    EXPECT_EQ(At(end.Get(), 479, 400), 0u);
}

TEST_F(ScreenFadeTest, AZoomPlacementWithoutAPictureDrawsNothingForIt) {
    ref_ptr<SfZoomFade> onlyA(new SfZoomFade(Place(0, 0, 0.1f, kA), Place(0, 0, 0.1f, 0), 0));
    EXPECT_EQ(At(FrameAt(*onlyA, 1000).Get(), 400, 300), kA);
    // Without the first picture the second is drawn whole from the start.
    ref_ptr<SfZoomFade> onlyB(new SfZoomFade(Place(0, 0, 0.1f, 0), Place(0, 0, 0.1f, kB), 0));
    EXPECT_EQ(At(FrameAt(*onlyB, 0).Get(), 400, 300), kB);
}

TEST_F(ScreenFadeTest, ARotateFadeOfModeZeroIsAPlainFade) {
    ref_ptr<SfRotateFade> fade(new SfRotateFade(0, 1.0f));
    fade->SetSource(1000, old.Get());
    for (const int32_t elapsed : {0, 500, 1000}) {
        ref_ptr<IGBg> frame = FrameAt(*fade, elapsed);
        const int32_t alpha = int32_t(fade->GetProgress() * 255.0f);
        EXPECT_EQ(alpha, elapsed == 0 ? 0 : elapsed == 500 ? 191 : 255);
        for (const GPoint p : {GPoint{0, 0}, GPoint{400, 300}, GPoint{799, 599}})
            EXPECT_EQ(At(frame.Get(), p.x, p.y), ModelOver(kOld, kNew, alpha)) << elapsed;
    }
}

TEST_F(ScreenFadeTest, TheOldPictureGrowsAndTheNewSceneShrinksIntoPlace) {
    // A white frame round the old picture shows its growth.
    for (int32_t x = 0; x < 800; ++x) old->GetLines()[0][x] = 0xFFFFFF;
    ref_ptr<SfRotateFade> fade(new SfRotateFade(SfRotateFade::kGrowOld | SfRotateFade::kShrinkNew, 0.0f));
    fade->SetSource(1000, old.Get());
    // Half-way (t = 3/4): the old picture at scale 1.617 has its white top row 185 pixels
    // above the screen; the new scene at scale 1.0625 covers the screen at alpha 191.
    ref_ptr<IGBg> middle = FrameAt(*fade, 500);
    EXPECT_EQ(At(middle.Get(), 400, 0), ModelOver(kOld, kNew, 191));
    ref_ptr<IGBg> end = FrameAt(*fade, 1000);
    for (const GPoint p : {GPoint{0, 0}, GPoint{400, 300}, GPoint{799, 599}}) EXPECT_EQ(At(end.Get(), p.x, p.y), kNew);
}

TEST_F(ScreenFadeTest, ATurningOldPictureLeavesBlackNotEarlierFramesInTheCorners) {
    ref_ptr<SfRotateFade> fade(new SfRotateFade(SfRotateFade::kTurnOld, 1.0f));
    fade->SetSource(1000, old.Get());
    // Early on the picture has turned a little but hardly grown: the corners are open.
    ref_ptr<IGBg> early = FrameAt(*fade, 50);
    const int32_t alpha = int32_t(fade->GetProgress() * 255.0f);
    EXPECT_EQ(At(early.Get(), 0, 0), ModelOver(0, kNew, alpha));
    EXPECT_EQ(At(early.Get(), 400, 300), ModelOver(kOld, kNew, alpha));
}

TEST_F(ScreenFadeTest, NoTurnsNeverTurnWhateverTheModeBits) {
    ref_ptr<SfRotateFade> fade(new SfRotateFade(SfRotateFade::kTurnOld | SfRotateFade::kTurnNew | SfRotateFade::kOtherWay,
                                                0.0f));
    fade->SetSource(1000, old.Get());
    // At the end the new scene lies exactly in place, unturned.
    ref_ptr<IGBg> end = FrameAt(*fade, 1000);
    for (const GPoint p : {GPoint{0, 0}, GPoint{799, 0}, GPoint{0, 599}, GPoint{799, 599}, GPoint{400, 300}})
        EXPECT_EQ(At(end.Get(), p.x, p.y), kNew) << p.x << "," << p.y;
    // At the start the old picture covers the screen unturned.
    ref_ptr<IGBg> start = FrameAt(*fade, 0);
    for (const GPoint p : {GPoint{0, 0}, GPoint{799, 599}}) EXPECT_EQ(At(start.Get(), p.x, p.y), kOld);
}

}  // namespace
