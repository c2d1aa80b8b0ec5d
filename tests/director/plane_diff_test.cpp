/*
 * Checks how a page is compared with the one before it, plane by plane, and how the values behind
 * that comparison are read. The two pages are bare data trees filled through "plane/..." paths.
 * The comparison tests change one side, expect a difference, and in places give the other side the
 * same value so that the next check starts from equality. The remaining tests cover the overlay's
 * text form and the alpha of a placement.
 */
#include "director/director/plane_diff.h"

#include <gtest/gtest.h>

#include "foundation/cdb_data.h"
#include "foundation/cdb_node.h"
#include "director/director/plane_info.h"

namespace {

struct Pages {
    ref_ptr<IGCDBNode> page{new GLibCDBNode};
    ref_ptr<IGCDBNode> prev{new GLibCDBNode};
};

void SetLong(IGCDBNode* node, const char* path, int32_t value) {
    ASSERT_EQ(node->GetLongData(path)->SetValue(value), kGOk);
}
void SetString(IGCDBNode* node, const char* path, const char* value) {
    ASSERT_EQ(node->GetStringData(path)->SetString(value), kGOk);
}

TEST(PlaneDiffTest, EventPictureChangesByNumberPlacementAndPostfix) {
    Pages p;
    EXPECT_TRUE(IsCgChanged(p.page.Get(), nullptr)) << "without a previous page";
    EXPECT_FALSE(IsCgChanged(p.page.Get(), p.prev.Get()));
    SetLong(p.page.Get(), "plane/cg/no", 4);
    EXPECT_TRUE(IsCgChanged(p.page.Get(), p.prev.Get()));
    SetLong(p.prev.Get(), "plane/cg/no", 4);
    EXPECT_FALSE(IsCgChanged(p.page.Get(), p.prev.Get()));
    SetString(p.page.Get(), "plane/cg/view_postfix", "b");
    EXPECT_TRUE(IsCgChanged(p.page.Get(), p.prev.Get()));
    SetString(p.prev.Get(), "plane/cg/view_postfix", "b");
    // Number and postfix agree again by now, so the alpha is the only difference. The previous
    // page has none, and a missing alpha reads as 255.
    SetLong(p.page.Get(), "plane/cg/plane_info/alpha", 128);
    EXPECT_TRUE(IsCgChanged(p.page.Get(), p.prev.Get()));
}

TEST(PlaneDiffTest, BackgroundChangesAfterAnEventPicture) {
    Pages p;
    SetLong(p.page.Get(), "plane/bg/no", 2);
    SetLong(p.prev.Get(), "plane/bg/no", 2);
    EXPECT_FALSE(IsBgChanged(p.page.Get(), p.prev.Get()));
    // Both pages still name background 2; an event picture on the previous page alone makes the
    // background count as changed.
    SetLong(p.prev.Get(), "plane/cg/no", 1);
    EXPECT_TRUE(IsBgChanged(p.page.Get(), p.prev.Get()));
    // Number 0 means no event picture, so the zoom set next is the only difference left.
    SetLong(p.prev.Get(), "plane/cg/no", 0);
    ASSERT_EQ(p.page->GetLongArrayData("plane/bg/plane_info/zoom")->SetAt(5000, 0), kGOk);
    EXPECT_TRUE(IsBgChanged(p.page.Get(), p.prev.Get()));
    // Without a background its placement does not count.
    SetLong(p.page.Get(), "plane/bg/no", 0);
    SetLong(p.prev.Get(), "plane/bg/no", 0);
    EXPECT_FALSE(IsBgChanged(p.page.Get(), p.prev.Get()));
}

TEST(PlaneDiffTest, OverlayAndZoomMode) {
    Pages p;
    // An empty overlay without a previous page is no change, unlike the event picture, which
    // counts as changed whenever the previous page is null.
    EXPECT_FALSE(IsOverlayChanged(p.page.Get(), nullptr));
    SetString(p.page.Get(), "plane/overlap/name", "#sep");
    EXPECT_TRUE(IsOverlayChanged(p.page.Get(), nullptr));
    EXPECT_TRUE(IsOverlayChanged(p.page.Get(), p.prev.Get()));
    EXPECT_EQ(PlaneZoomMode(nullptr), -1);
    EXPECT_EQ(PlaneZoomMode(p.page.Get()), 0);
}

TEST(PlaneDiffTest, OverlayPictureFields) {
    EXPECT_EQ(ParseOverlayPicture("sys/ov.pgx"), (OverlayPicture{"sys/ov.pgx", 0, 0, 255}));
    EXPECT_EQ(ParseOverlayPicture("ov,10, 20,\t128"), (OverlayPicture{"ov", 10, 20, 128}));
    EXPECT_EQ(ParseOverlayPicture("ov,-5"), (OverlayPicture{"ov", -5, 0, 255}));
    EXPECT_EQ(ParseOverlayPicture("ov,1,2,3,ignored"), (OverlayPicture{"ov", 1, 2, 3}));
    // Text that is no number and an empty field both read as 0. The alpha 999 ends at 255, not at
    // its low byte 231, so overlays limit alpha where placements cut it to a byte.
    EXPECT_EQ(ParseOverlayPicture("ov,x,,999"), (OverlayPicture{"ov", 0, 0, 255}));
    EXPECT_EQ(ParseOverlayPicture(""), OverlayPicture{});
}

TEST(PlaneDiffTest, APlacementsAlphaIsTheLowByteOfItsNumber) {
    const struct {
        int32_t stored;
        int32_t alpha;
    } cases[] = {{128, 128}, {255, 255}, {256, 0}, {-1, 255}, {511, 255}, {0, 0}};
    for (const auto& c : cases) {
        ref_ptr<IGCDBNode> info{new GLibCDBNode};
        SetLong(info.Get(), "alpha", c.stored);
        EXPECT_EQ(ReadPlaneInfo(info.Get()).alpha, c.alpha) << c.stored;
    }
    // Missing, or not a number: opaque.
    ref_ptr<IGCDBNode> info{new GLibCDBNode};
    EXPECT_EQ(ReadPlaneInfo(info.Get()).alpha, 255);
    // The text "0" is not converted to a number; the alpha stays opaque instead of becoming 0.
    SetString(info.Get(), "alpha", "0");
    EXPECT_EQ(ReadPlaneInfo(info.Get()).alpha, 255);
}

}  // namespace
