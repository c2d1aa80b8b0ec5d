/*
 * Checks how a picture is enlarged by its nine pieces, where corners keep their size while edges
 * and middle are tiled or stretched. The first group passes the border widths to CreateNineSliceBg
 * directly. The second calls CreateZoomBg, for which the tests attach an info node to the source
 * with a "%zoom" layer that gives the middle rectangle and the option words. Results are compared
 * with pixels computed from the source or, where the borders cannot be used, with a single
 * stretched Blt of the whole picture.
 */
#include "imaging/nine_slice_bg.h"

#include "imaging/create_bg.h"
#include "picture_test_support.h"

namespace {

using namespace picture_test;

// Where a tiled nine-slice takes the pixel at target position t along one axis: corners
// and borders map straight, the run between them repeats the source's middle run.
int32_t TiledSource(int32_t t, int32_t low, int32_t high, int32_t sourceExtent, int32_t targetExtent) {
    // With borders of 10, a source of 30 and a target of 45, t = 34 gives 10 + 24 % 10 = 14 and t
    // = 35 gives 30 − (45 − 35) = 20. The borders must leave a middle run in the source, or the
    // last line would divide by zero.
    if (t < low) return t;
    if (t >= targetExtent - high) return sourceExtent - (targetExtent - t);
    return low + (t - low) % (sourceExtent - low - high);
}

class NineSliceBgTest : public PictureFixture {};

TEST_F(NineSliceBgTest, TiledEdgesRepeatTheirPieceAndCutTheLastCopy) {
    ref_ptr<IGBg> source = PositionImage(30, 30, 0);
    ref_ptr<IGBg> made;
    ASSERT_EQ(CreateNineSliceBg(source.Get(), nullptr, 45, 45, 10, 10, 10, 10, false, false, &made), kGOk);
    ASSERT_EQ(*made->GetRect(), (GRect{0, 0, 45, 45}));
    for (int32_t y = 0; y < 45; ++y)
        for (int32_t x = 0; x < 45; ++x)
            ASSERT_EQ(made->GetLines()[y][x], source->GetLines()[TiledSource(y, 10, 10, 30, 45)][TiledSource(x, 10, 10, 30, 45)])
                << "at " << x << "," << y;
    // The three top-edge copies start at x = 10, 20 and 30; the third is cut at 35.
    for (int32_t x : {10, 20, 30}) EXPECT_EQ(made->GetLines()[0][x], source->GetLines()[0][10]);
    EXPECT_EQ(made->GetLines()[0][34], source->GetLines()[0][14]);
    EXPECT_EQ(made->GetLines()[0][35], source->GetLines()[0][20]);
}

TEST_F(NineSliceBgTest, SourceRectangleSelectsTheArea) {
    ref_ptr<IGBg> source = PositionImage(64, 40, 0);
    // The area is 24 × 24, the same as the target, so no piece changes size and each pixel is only
    // moved by (20, 8). The target's last pixel (23, 23) comes from (43, 31), just inside the
    // exclusive right and bottom.
    const GRect area{20, 8, 44, 32};
    ref_ptr<IGBg> made;
    ASSERT_EQ(CreateNineSliceBg(source.Get(), &area, 24, 24, 4, 4, 4, 4, false, false, &made), kGOk);
    EXPECT_EQ(made->GetLines()[0][0], source->GetLines()[8][20]);
    EXPECT_EQ(made->GetLines()[23][23], source->GetLines()[31][43]);
    EXPECT_EQ(made->GetLines()[12][12], source->GetLines()[20][32]);
}

TEST_F(NineSliceBgTest, StretchedMiddleFillsItsRegionWithThePiece) {
    // Borders of one colour around a middle of another: stretched, the middle colour fills
    // exactly the middle region.
    ref_ptr<IGBg> source(new GLibBg);
    ASSERT_EQ(source->Create(12, 12, 0, 0), kGOk);
    ASSERT_EQ(source->Fill(0xFF0000FFu, nullptr), kGOk);
    const GRect middle{3, 3, 9, 9};
    ASSERT_EQ(source->Fill(0xFF00FF00u, &middle), kGOk);
    ref_ptr<IGBg> made;
    ASSERT_EQ(CreateNineSliceBg(source.Get(), nullptr, 50, 31, 3, 3, 3, 3, true, true, &made), kGOk);
    for (int32_t y = 0; y < 31; ++y)
        for (int32_t x = 0; x < 50; ++x) {
            // The middle ends where the far borders begin: 50 − 3 = 47 across and 31 − 3 = 28
            // down. The comparison is exact, so scaling must not mix border colour into the middle
            // or the reverse.
            const bool inside = x >= 3 && x < 47 && y >= 3 && y < 28;
            ASSERT_EQ(made->GetLines()[y][x], inside ? 0xFF00FF00u : 0xFF0000FFu) << "at " << x << "," << y;
        }
}

TEST_F(NineSliceBgTest, BordersThatDoNotFitStretchTheWholeArea) {
    ref_ptr<IGBg> source = PositionImage(30, 30, 0);
    ref_ptr<IGBg> expected(new GLibBg);
    ASSERT_EQ(expected->Create(60, 45, 0, 0), kGOk);
    const GSize size{60, 45};
    ASSERT_EQ(expected->Blt(source.Get(), 0, 0, 255, nullptr, &size, nullptr, kBgBltNormal), kGOk);
    // One unusable axis is enough to give up the slicing on both. In the first case 20 + 20 = 40
    // is more than the source's 30; in the second 30 + 20 = 50 is more than the target's 45. The
    // call still succeeds.
    const struct {
        const char* what;
        int32_t width, height, left, top, right, bottom;
    } cases[] = {
        {"wider than the source", 60, 45, 20, 0, 20, 0},
        {"taller than the target", 60, 45, 0, 30, 0, 20},
        {"a negative border", 60, 45, -4, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh pointer in each round keeps an image from an earlier case from passing for this
        // one.
        ref_ptr<IGBg> made;
        ASSERT_EQ(CreateNineSliceBg(source.Get(), nullptr, c.width, c.height, c.left, c.top, c.right, c.bottom, false,
                                    false, &made),
                  kGOk);
        EXPECT_EQ(PixelsOf(made.Get()), PixelsOf(expected.Get()));
    }
}

TEST_F(NineSliceBgTest, NothingToDrawIsRefusedAndEmptyPiecesAreSkipped) {
    ref_ptr<IGBg> source = PositionImage(30, 30, 1);
    ref_ptr<IGBg> made;
    // The rectangle starts beyond the 30 × 30 source, so the two have no pixel in common.
    const GRect outside{40, 40, 50, 50};
    EXPECT_EQ(CreateNineSliceBg(source.Get(), nullptr, 0, 10, 0, 0, 0, 0, true, true, &made), kGFail);
    EXPECT_EQ(CreateNineSliceBg(source.Get(), &outside, 10, 10, 0, 0, 0, 0, true, true, &made), kGFail);
    // Neither refused call may leave an image behind.
    EXPECT_FALSE(made);
    // Borders that leave no middle: the tiled middle and edges have nothing to repeat.
    ASSERT_EQ(CreateNineSliceBg(source.Get(), nullptr, 40, 40, 15, 15, 15, 15, false, false, &made), kGOk);
    // 15 + 15 uses up the source's 30 pixels exactly, so the borders still fit and nothing is
    // stretched. The result also takes over the source's alpha setting.
    EXPECT_EQ(made->HasAlpha(), 1);
    EXPECT_EQ(made->GetLines()[39][39], source->GetLines()[29][29]);
    // The corners cover 0 to 14 and 25 to 39 on each axis. The gap between them has no source
    // pixels to repeat and stays clear.
    EXPECT_EQ(made->GetLines()[20][20], 0u);
}

class CreateZoomBgTest : public PictureFixture {
protected:
    // A 40 × 20 cell whose top edge is a gradient, with the "%zoom" middle (10, 5, 30, 15).
    ref_ptr<IGBg> ZoomSource(const char* option) {
        ref_ptr<IGBg> source = PositionImage(40, 20, 0);
        ref_ptr<IGCDBNode> info = NewCDBNode();
        SetPattern(info.Get(), 40, 20, 1);
        AddLayerEntry(info.Get(), "%zoom", 0, {10, 5, 30, 15}, option);
        AttachInfo(source.Get(), info.Get());
        return source;
    }
    // True when the top edge of the result repeats with the piece's period of 20.
    static bool TopEdgeTiled(IGBg* made) {
        const uint32_t* row = made->GetLines()[0];
        // Compares only pixels between the 10-pixel corners. The image must be wider than 40,
        // since otherwise no pair is compared and the answer is true.
        for (int32_t x = 10; x + 20 < made->GetRect()->Width() - 10; ++x)
            if (row[x] != row[x + 20]) return false;
        return true;
    }
};

TEST_F(CreateZoomBgTest, OptionWordsChooseTilingOrStretching) {
    const struct {
        // The first word rules the edges: they are tiled only for "false", in either case, and a
        // missing second word does not matter. An empty option stretches them.
        const char* option;
        bool edgesTiled;
    } cases[] = {{"false;true", true}, {"FALSE;true", true}, {"", false}, {"true;false", false}, {"false", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        ref_ptr<IGBg> source = ZoomSource(c.option);
        ref_ptr<IGBg> made;
        ASSERT_EQ(CreateZoomBg(source.Get(), nullptr, 100, 40, &made), kGOk);
        ASSERT_EQ(*made->GetRect(), (GRect{0, 0, 100, 40}));
        EXPECT_EQ(TopEdgeTiled(made.Get()), c.edgesTiled);
        // Corners keep their pixels.
        EXPECT_EQ(made->GetLines()[0][0], source->GetLines()[0][0]);
        EXPECT_EQ(made->GetLines()[39][99], source->GetLines()[19][39]);
    }
}

TEST_F(CreateZoomBgTest, TiledMiddleFollowsTheSecondWord) {
    ref_ptr<IGBg> source = ZoomSource("true;false");
    ref_ptr<IGBg> made;
    ASSERT_EQ(CreateZoomBg(source.Get(), nullptr, 100, 40, &made), kGOk);
    // Here the edges stretch and only the middle is tiled. Row 5 is the first row below the top
    // border, and the 80 columns hold exactly four copies of the 20-pixel piece, starting at
    // source column 10.
    for (int32_t x = 10; x < 90; ++x)
        EXPECT_EQ(made->GetLines()[5][x], source->GetLines()[5][10 + (x - 10) % 20]) << x;
}

TEST_F(CreateZoomBgTest, WithoutZoomLayerTheWholePictureStretches) {
    ref_ptr<IGBg> source = PositionImage(20, 10, 0);
    ref_ptr<IGBg> made;
    // Without an info node the call fails. An info node that has no "%zoom" layer is enough for it
    // to succeed and stretch the picture.
    EXPECT_EQ(CreateZoomBg(source.Get(), nullptr, 40, 20, &made), kGFail);
    ref_ptr<IGCDBNode> info = NewCDBNode();
    SetPattern(info.Get(), 0, 0, 0);
    AttachInfo(source.Get(), info.Get());
    ASSERT_EQ(CreateZoomBg(source.Get(), nullptr, 40, 20, &made), kGOk);
    ref_ptr<IGBg> expected = CreateBg(40, 20, 0, 0);
    const GSize size{40, 20};
    ASSERT_EQ(expected->Blt(source.Get(), 0, 0, 255, nullptr, &size, nullptr, kBgBltNormal), kGOk);
    EXPECT_EQ(PixelsOf(made.Get()), PixelsOf(expected.Get()));
}

TEST_F(CreateZoomBgTest, AMiddleOutsideTheCellFallsBackToStretching) {
    ref_ptr<IGBg> source = PositionImage(40, 20, 0);
    ref_ptr<IGCDBNode> info = NewCDBNode();
    SetPattern(info.Get(), 40, 20, 1);
    // A middle that ends at 90 in a cell 40 wide would leave a right border of 40 − 90 = −50. Both
    // option words ask for tiling, so a plain stretched result shows that they were not followed.
    AddLayerEntry(info.Get(), "%zoom", 0, {10, 5, 90, 15}, "false;false");
    AttachInfo(source.Get(), info.Get());
    ref_ptr<IGBg> made;
    ASSERT_EQ(CreateZoomBg(source.Get(), nullptr, 80, 40, &made), kGOk);
    ref_ptr<IGBg> expected = CreateBg(80, 40, 0, 0);
    const GSize size{80, 40};
    ASSERT_EQ(expected->Blt(source.Get(), 0, 0, 255, nullptr, &size, nullptr, kBgBltNormal), kGOk);
    EXPECT_EQ(PixelsOf(made.Get()), PixelsOf(expected.Get()));
}

}  // namespace
