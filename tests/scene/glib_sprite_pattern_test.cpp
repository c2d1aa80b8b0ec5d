/*
 * Checks how a set of state names selects a cell of a picture and how that cell is drawn. The
 * first two tests need no scene: one covers the name set, the other the filling of index gaps. The
 * drawing tests attach a pattern sprite to the scene, set states, run a frame and recognise the
 * result by colours. The nine-slice tests add a size of the sprite's own, to which a cell is
 * stretched or not, depending on the last constructor argument.
 */
#include "scene/sprites/glib_sprite_pattern.h"

#include <gtest/gtest.h>

#include "scene_fixture.h"

namespace {

using namespace scene_test;
using Rows = std::vector<std::string>;

// The names form a sorted set given as text separated by '|'. SetState replaces the set, while
// AddState and RemoveState change it; names that are already there or absent are no error.
TEST(GLibSpriteParts, StatesAreUniqueNamesInByteOrder) {
    ref_ptr<GLibSpriteParts> parts(new GLibSpriteParts);
    ASSERT_EQ(parts->SetState("on|focus"), kGOk);
    EXPECT_TRUE(parts->HasState("on"));
    EXPECT_EQ(parts->GetStateCount(), 2);
    EXPECT_STREQ(parts->GetStateName(0), "focus");
    EXPECT_STREQ(parts->GetStateName(1), "on");
    EXPECT_EQ(parts->GetStateName(2), nullptr);
    EXPECT_EQ(parts->GetStateName(-1), nullptr);

    ASSERT_EQ(parts->RemoveState("on|absent"), kGOk);
    EXPECT_FALSE(parts->HasState("on"));
    EXPECT_EQ(parts->GetStateCount(), 1);

    ASSERT_EQ(parts->AddState("|focus||disable|"), kGOk);  // empty names skipped, "focus" not doubled
    EXPECT_EQ(parts->GetStateCount(), 2);
    EXPECT_FALSE(parts->HasState("Focus"));  // case counts

    // A double-byte name whose trail byte is '|' is one name.
    ASSERT_EQ(parts->SetState("\x83\x7C|on"), kGOk);
    EXPECT_EQ(parts->GetStateCount(), 2);
    EXPECT_TRUE(parts->HasState("\x83\x7C"));
    // Null is accepted and empties the set.
    ASSERT_EQ(parts->SetState(nullptr), kGOk);
    EXPECT_EQ(parts->GetStateCount(), 0);
}

// A gap at an even place takes index 0, and a gap at an odd place takes index 1, which itself
// falls back to 0. In the third row places 3 and 5 therefore give 3, not the 4 or 5 standing just
// before them. If index 0 is missing as well, -1 remains.
TEST(GLibSpritePattern, IndicesGivenAsMinusOneTakeAnothersCell) {
    const struct {
        int32_t given[6];
        int32_t used[6];
    } cases[] = {
        {{0, -1, -1, -1, -1, -1}, {0, 0, 0, 0, 0, 0}},
        {{0, 1, -1, -1, -1, -1}, {0, 1, 0, 1, 0, 1}},
        {{3, -1, 4, -1, 5, -1}, {3, 3, 4, 3, 5, 3}},
        {{-1, -1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1, -1}},
    };
    for (const auto& c : cases) {
        // The gaps are filled in the constructor and need no picture.
        ref_ptr<GLibSpritePattern> pattern(new GLibSpritePattern(nullptr, 0, c.given));
        for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(pattern->GetIndex(i), c.used[i]) << i;
    }
}

// The colours differ, so a single pixel is enough to tell which cell is shown.
constexpr uint32_t kCells[] = {0x100000, 0x200000, 0x300000, 0x400000, 0x500000, 0x600000};

class PatternDrawingTest : public SceneFixture {
protected:
    // Six 4 x 3 cells, cell k of colour kCells[k].
    ref_ptr<IGBg> SixCells(IGCDBNode* info = nullptr) {
        return Strip(4, 3, std::vector<uint32_t>(std::begin(kCells), std::end(kCells)), info);
    }
    // The cell shown, by the colour at the sprite's first pixel; -1 for none.
    int ShownCell() {
        for (int k = 0; k < 6; ++k) {
            if (At(0, 0) == kCells[k]) return k;
        }
        return -1;
    }
};

TEST_F(PatternDrawingTest, TheStatesChooseTheCell) {
    const int32_t indices[6] = {0, 1, 2, 3, 4, 5};
    ref_ptr<IGBg> picture = SixCells();
    ref_ptr<GLibSpritePattern> pattern = Attach(new GLibSpritePattern(picture.Get(), 0, indices));
    EXPECT_EQ(pattern->GetSize(), (GSize{4, 3}));
    const struct {
        const char* states;
        int cell;
    } cases[] = {
        {"", 0},  // nothing chosen: cell 0, as made
        {"off", 0},
        {"on", 1},
        {"off|focus", 2},
        {"focus|on", 3},
        {"disable", 4},
        {"disable|on|focus", 5},
        {"focus", 5},        // none of "disable", "on", "off": the last cell stays
        {"select|off", 0},
    };
    // One sprite runs through the rows in order, and the order matters: "focus" alone expects the
    // cell 5 left by the row before it.
    for (const auto& c : cases) {
        ASSERT_EQ(pattern->SetState(c.states), kGOk);
        Frame();
        EXPECT_EQ(ShownCell(), c.cell) << c.states;
    }
}

TEST_F(PatternDrawingTest, IndicesPastTheCellsShowTheLastAndNegativeOnesShowNothingNew) {
    // Place 1 is given, so places 3 and 5 take its 9 too, while the even places stay at -1.
    const int32_t indices[6] = {-1, 9, -1, -1, -1, -1};
    ref_ptr<IGBg> picture = SixCells();
    ref_ptr<GLibSpritePattern> pattern = Attach(new GLibSpritePattern(picture.Get(), 0, indices));
    // "on" has to come first. Its 9 is held to cell 5, the last of six, and "off" with its -1 then
    // leaves that cell standing.
    ASSERT_EQ(pattern->SetState("on"), kGOk);
    Frame();
    EXPECT_EQ(ShownCell(), 5);
    ASSERT_EQ(pattern->SetState("off"), kGOk);
    Frame();
    EXPECT_EQ(ShownCell(), 5);
}

TEST_F(PatternDrawingTest, ThePartsRectangleIsTakenFromEachCell) {
    ref_ptr<IGCDBNode> info = NewInfo();
    AddLayerEntry(info.Get(), "%parts", 0, {0, 0, 4, 3}, nullptr);
    AddLayerEntry(info.Get(), "%parts", 1, {1, 1, 3, 2}, nullptr);
    ref_ptr<IGBg> picture = SixCells(info.Get());
    // Cells are 4 wide and lie side by side, so column 4 x 2 + 1 = 9 is column 1 of cell 2, the
    // first pixel of parts rectangle 1.
    picture->GetLines()[1][4 * 2 + 1] = 0xFFFFFFFF;  // the middle of cell 2
    const int32_t indices[6] = {2, -1, -1, -1, -1, -1};
    ref_ptr<GLibSpritePattern> pattern = Attach(new GLibSpritePattern(picture.Get(), 1, indices));
    EXPECT_EQ(pattern->GetSize(), (GSize{2, 1}));
    ASSERT_EQ(pattern->SetState("off"), kGOk);
    Frame();
    // The sprite shows 2 x 1 pixels taken from inside the cell: the white mark, one pixel of the
    // cell's own colour, then the clear background.
    EXPECT_EQ(Picture({{0xFFFFFF, 'W'}, {kCells[2], '2'}})[0].substr(0, 3), "W2.");
}

class NineSliceTest : public PatternDrawingTest {
protected:
    // One cell holding the parts rectangle: a border of 'B' two pixels wide round a middle
    // of 'M' whose first pixel is 'x', with the "%zoom" entry marking the middle.
    ref_ptr<IGBg> Framed(const GRect& parts, const char* option) {
        ref_ptr<IGCDBNode> info = NewInfo();
        AddLayerEntry(info.Get(), "%zoom", 0, {-1, -1, 3, 3}, nullptr);  // outside the parts: passed over
        // Cutting two pixels from each side of the parts rectangle leaves the middle, the part
        // that grows or shrinks with the sprite.
        AddLayerEntry(info.Get(), "%zoom", 1, {parts.left + 2, parts.top + 2, parts.right - 2, parts.bottom - 2}, option);
        AddLayerEntry(info.Get(), "%parts", 0, parts, nullptr);
        // The cell reaches one pixel past the parts rectangle to the right and below, so the two
        // are not the same area.
        ref_ptr<IGBg> picture = Strip(parts.right + 1, parts.bottom + 1, {kBorder}, info.Get());
        for (int32_t y = parts.top + 2; y < parts.bottom - 2; ++y)
            for (int32_t x = parts.left + 2; x < parts.right - 2; ++x) picture->GetLines()[y][x] = kMiddle;
        // The mark shows where a tile of the middle begins, which a plain colour would hide.
        picture->GetLines()[parts.top + 2][parts.left + 2] = kMark;
        return picture;
    }
    Rows Shown(int32_t width, int32_t height) {
        Rows rows = Picture({{kBorder, 'B'}, {kMiddle, 'M'}, {kMark, 'x'}});
        Rows cut;
        for (int32_t y = 0; y < height; ++y) cut.push_back(rows[size_t(y)].substr(0, size_t(width)));
        return cut;
    }

    static constexpr uint32_t kBorder = 0x808080, kMiddle = 0xC0C0C0, kMark = 0x000001;
};

TEST_F(NineSliceTest, ACellIsStretchedToTheSpritesSizeKeepingItsBordersAndTilingWhereTheOptionSaysFalse) {
    const int32_t indices[6] = {0, -1, -1, -1, -1, -1};
    // The parts rectangle stands one pixel in from the cell's corner; the middle is tiled.
    ref_ptr<IGBg> picture = Framed({1, 1, 7, 7}, "TRUE;False");
    ref_ptr<GLibSpritePatternEx> pattern = Attach(new GLibSpritePatternEx(picture.Get(), 0, indices, false));
    EXPECT_EQ(pattern->GetSize(), (GSize{6, 6}));
    // The borders take 2 + 2 pixels each way, so 9 x 7 leaves a middle of 5 x 3. The 2 x 2 tile
    // repeats there and is cut at the end, giving xMxMx in the first and third rows.
    pattern->SetSize(9, 7);
    ASSERT_EQ(pattern->SetState("off"), kGOk);
    Frame();
    EXPECT_EQ(Shown(10, 8), (Rows{"BBBBBBBBB.", "BBBBBBBBB.", "BBxMxMxBB.", "BBMMMMMBB.", "BBxMxMxBB.", "BBBBBBBBB.",
                                  "BBBBBBBBB.", ".........."}));
    // Resized, it is rebuilt at the next frame although its state stayed.
    pattern->SetSize(5, 5);
    // At 5 x 5 the middle is a single pixel, the first one of the tile.
    Frame();
    EXPECT_EQ(Shown(6, 6), (Rows{"BBBBB.", "BBBBB.", "BBxBB.", "BBBBB.", "BBBBB.", "......"}));
    // Also without any state.
    ASSERT_EQ(pattern->SetState(""), kGOk);
    pattern->SetSize(6, 5);
    Frame();
    EXPECT_EQ(Shown(7, 6), (Rows{"BBBBBB.", "BBBBBB.", "BBxMBB.", "BBBBBB.", "BBBBBB.", "......."}));
}

TEST_F(NineSliceTest, DirectCellsKeepTheirOwnSize) {
    const int32_t indices[6] = {0, -1, -1, -1, -1, -1};
    ref_ptr<IGBg> picture = Framed({0, 0, 6, 6}, nullptr);
    // With true as the last argument the sprite's own size of 12 x 12 does not reach the inner
    // image sprite, which stays at 6 x 6.
    ref_ptr<GLibSpritePatternEx> pattern = Attach(new GLibSpritePatternEx(picture.Get(), 0, indices, true));
    pattern->SetSize(12, 12);
    ASSERT_EQ(pattern->SetState("off"), kGOk);
    Frame();
    EXPECT_EQ(pattern->GetImageSprite()->GetSize(), (GSize{6, 6}));
    EXPECT_EQ(Shown(7, 3), (Rows{"BBBBBB.", "BBBBBB.", "BBxMBB."}));
}

}  // namespace
