/*
 * Checks how pattern cells and named layer rectangles are read from a picture's information node.
 * A test fills info_, attaches it to the picture and only then makes a GLibBgInfo on that picture.
 * Pattern queries fall back to the whole picture when data is missing or out of range, while layer
 * queries fail. Some reads add the missing entry to the node, which the tests confirm through the
 * picture.
 */
#include "imaging/glib_bg_info.h"

#include "foundation/cdb_node.h"
#include "picture_test_support.h"

namespace {

using namespace picture_test;

class GLibBgInfoTest : public PictureFixture {
protected:
    // A 128 × 16 picture whose information node the test fills.
    GLibBgInfoTest() : image_(PositionImage(128, 16, 0)), info_(NewCDBNode()) {}
    // Call it after info_ is filled and before the GLibBgInfo is made. Later checks go through
    // image_->GetInfo(), not info_.
    void Attach() { AttachInfo(image_.Get(), info_.Get()); }

    ref_ptr<IGBg> image_;
    ref_ptr<IGCDBNode> info_;
};

TEST_F(GLibBgInfoTest, WithoutInformationEverythingHasItsDefault) {
    GLibBgInfo info(image_.Get());
    GRect rect{1, 1, 1, 1};
    EXPECT_EQ(info.GetPatternCount(), 1);
    EXPECT_EQ(info.GetPatternRect(3, &rect), kGOk);
    EXPECT_EQ(rect, (GRect{0, 0, 128, 16}));
    EXPECT_EQ(info.GetLayerCount("frame"), 0);
    EXPECT_EQ(info.GetLayerRect("frame", 0, &rect), kGFail);
    EXPECT_EQ(info.GetLayerOption("frame", 0), nullptr);
    EXPECT_EQ(GetBgLayerRect(image_.Get(), "frame", 0, &rect), kGFail);
}

// width, height and num are stored in the node as they are; expectedCount is what remains once
// cells that do not fit the picture are left out.
struct PatternCase {
    const char* what;
    int32_t width, height, num;
    int32_t index;
    int32_t expectedCount;
    GRect expected;
};

TEST_F(GLibBgInfoTest, PatternCellsStayInsideThePicture) {
    // The picture is 128 wide, so cells of 32 give at most 4. With num 10 and index 7, the count
    // is 4, the index drops to 3 and the cell is 96 to 128. For the huge width, index * width
    // would overflow 32 bits; the count of 1 brings the index down to 0 first, and the right edge
    // is cut to 128.
    const PatternCase cases[] = {
        {"a cell inside the strip", 32, 16, 4, 2, 4, {64, 0, 96, 16}},
        {"an index past the last cell takes the last", 32, 16, 4, 9, 4, {96, 0, 128, 16}},
        {"a negative index takes the first", 32, 16, 4, -3, 4, {0, 0, 32, 16}},
        {"num 0 means the whole picture", 32, 16, 0, 2, 1, {0, 0, 128, 16}},
        {"cells the picture does not hold are not counted", 32, 16, 10, 7, 4, {96, 0, 128, 16}},
        {"a cell wider than the picture is cut", 200, 16, 3, 2, 1, {0, 0, 128, 16}},
        {"a cell taller than the picture is cut", 32, 40, 4, 1, 4, {32, 0, 64, 16}},
        {"a huge width does not overflow", 0x7FFFFFFF, 16, 5, 4, 1, {0, 0, 128, 16}},
        {"a width of 0 stands for the picture's", 0, 16, 2, 1, 1, {0, 0, 128, 16}},
        {"a negative height stands for the picture's", 32, -5, 4, 1, 4, {32, 0, 64, 16}},
    };
    for (const PatternCase& c : cases) {
        SCOPED_TRACE(c.what);
        info_ = NewCDBNode();
        SetPattern(info_.Get(), c.width, c.height, c.num);
        Attach();
        GLibBgInfo info(image_.Get());
        GRect rect;
        EXPECT_EQ(info.GetPatternCount(), c.expectedCount);
        EXPECT_EQ(info.GetPatternRect(c.index, &rect), kGOk);
        EXPECT_EQ(rect, c.expected);
    }
}

TEST_F(GLibBgInfoTest, MissingPatternNumbersReadAsZeroAndAreAdded) {
    info_->GetOrCreateNode("PgxInfo");
    Attach();
    GLibBgInfo info(image_.Get());
    EXPECT_EQ(info.GetPatternCount(), 1);
    IGCDBNode* node = image_->GetInfo();
    // The test made only the PgxInfo node, without numbers, so the num found here was added by
    // reading. Asking for the pattern count can therefore change the node.
    ASSERT_NE(node->FindData("PgxInfo/num"), nullptr);
    EXPECT_EQ(IGCDBNode::FindLongData(node, "PgxInfo/num")->GetValue(), 0);
}

TEST_F(GLibBgInfoTest, LayerEntriesCountUpToTheFirstGap) {
    AddLayerEntry(info_.Get(), "frame", 0, {0, 0, 8, 8}, "corner");
    AddLayerEntry(info_.Get(), "frame", 1, {8, 0, 16, 8}, nullptr);
    // Index 2 is left out on purpose. The count stops there at 2, yet entry 3 can still be fetched
    // by its index, as GetBgLayerRect shows below.
    AddLayerEntry(info_.Get(), "frame", 3, {0, 8, 8, 16}, "late");
    Attach();
    GLibBgInfo info(image_.Get());
    EXPECT_EQ(info.GetLayerCount("frame"), 2);
    EXPECT_EQ(info.GetLayerCount("other"), 0);

    GRect rect;
    EXPECT_EQ(info.GetLayerRect("frame", 1, &rect), kGOk);
    EXPECT_EQ(rect, (GRect{8, 0, 16, 8}));
    EXPECT_EQ(info.GetLayerRect("frame", 2, &rect), kGFail);
    EXPECT_EQ(GetBgLayerRect(image_.Get(), "frame", 3, &rect), kGOk);
    EXPECT_EQ(rect, (GRect{0, 8, 8, 16}));

    EXPECT_STREQ(info.GetLayerOption("frame", 0), "corner");
    // A missing option reads as empty text and then exists.
    EXPECT_STREQ(info.GetLayerOption("frame", 1), "");
    EXPECT_NE(image_->GetInfo()->FindData("LayerInfo/frame/1/option"), nullptr);
    EXPECT_EQ(info.GetLayerOption("frame", 2), nullptr);
}

TEST_F(GLibBgInfoTest, ARectOfAnotherTypeOrFewerThanFourNumbersCountsAsMissing) {
    ASSERT_EQ(info_->GetOrCreateNode("LayerInfo/frame/0")->GetStringData("rect")->SetString("0,0,8,8"), kGOk);
    ASSERT_EQ(info_->GetOrCreateNode("LayerInfo/frame/1")->GetLongData("rect")->SetValue(8), kGOk);
    // SetAt takes the value first: 5 goes to index 1, which makes an array of two numbers.
    ASSERT_EQ(info_->GetOrCreateNode("LayerInfo/frame/2")->GetLongArrayData("rect")->SetAt(5, 1), kGOk);
    Attach();
    GLibBgInfo info(image_.Get());
    GRect rect{9, 9, 9, 9};
    // An entry counts even if its rect is unusable, so a caller looping up to the count must still
    // check each GetLayerRect.
    EXPECT_EQ(info.GetLayerCount("frame"), 3);
    EXPECT_EQ(info.GetLayerRect("frame", 0, &rect), kGFail);
    EXPECT_EQ(info.GetLayerRect("frame", 1, &rect), kGFail);
    // A short array is no rectangle, and is not grown by the reading.
    EXPECT_EQ(info.GetLayerRect("frame", 2, &rect), kGFail);
    // None of the three failures wrote to the caller's rectangle.
    EXPECT_EQ(rect, (GRect{9, 9, 9, 9}));
    auto* values = static_cast<IGCDBDataLongArray*>(image_->GetInfo()->FindData("LayerInfo/frame/2/rect"));
    EXPECT_EQ(values->GetCount(), 2u);
}

}  // namespace
