// The panel fade: the grid for a picture's size, the start times from the order tables,
// the panels' motion and the frames at the start, half-way through a panel and the end.
#include <gtest/gtest.h>

#include "scene/transitions/sf_panel_fade.h"
#include "scene_fixture.h"

namespace {

using scene_test::SceneFixture;

class PanelFadeTest : public SceneFixture {
protected:
    // An 80 by 60 old picture, each 10 by 10 cell its own colour.
    PanelFadeTest() : from(Solid(80, 60, 0)), to(Solid(80, 60, kTo)) {
        for (int32_t y = 0; y < 60; ++y)
            for (int32_t x = 0; x < 80; ++x) from->GetLines()[y][x] = CellColour(x / 10, y / 10);
    }
    static uint32_t CellColour(int32_t c, int32_t r) { return 0x101010u * uint32_t(r * 8 + c + 1); }
    const SfPanelFade::Panel& PanelAt(const SfPanelFade& fade, int32_t c, int32_t r) {
        for (const SfPanelFade::Panel& panel : fade.GetPanels())
            if (panel.source[0].x == c * 10 && panel.source[0].y == r * 10) return panel;
        ADD_FAILURE() << "no panel " << c << "," << r;
        return fade.GetPanels().front();
    }
    ref_ptr<IGBg> FrameAt(SfPanelFade& fade, int32_t duration, int32_t elapsed) {
        ref_ptr<IGBg> dst = Solid(80, 60, 0x777777);
        fade.Progress(duration, elapsed, to.Get());
        fade.Draw(dst.Get(), nullptr, to.Get());
        return dst;
    }

    static constexpr uint32_t kTo = 0x2040C0;
    ref_ptr<IGBg> from, to;
};

TEST_F(PanelFadeTest, ThePanelsAreSquaresAtMostEightBySixAroundThePicture) {
    struct Case {
        GSize picture;
        int32_t side;
        GSize panels;  // the panel picture
    };
    const Case cases[] = {
        {{800, 600}, 100, {800, 600}},
        {{80, 60}, 10, {80, 60}},
        {{100, 30}, 13, {104, 39}},  // 8 by 3, the picture centred at (2, 4)
        {{33, 90}, 15, {45, 90}},    // 3 by 6, at (6, 0)
    };
    for (const Case& c : cases) {
        ref_ptr<IGBg> picture = Solid(c.picture.width, c.picture.height, 0xABCDEF);
        ref_ptr<SfPanelFade> fade(new SfPanelFade(0));
        fade->SetSource(1000, picture.Get());
        EXPECT_EQ(fade->GetPanelSide(), c.side) << c.picture.width;
        ASSERT_NE(fade->GetPanelPicture(), nullptr);
        EXPECT_EQ(*fade->GetPanelPicture()->GetBufferSize(), c.panels) << c.picture.width;
        const int32_t columns = c.panels.width / c.side, rows = c.panels.height / c.side;
        EXPECT_EQ(fade->GetPanels().size(), size_t(columns * rows));
        // The picture lies centred in the panel picture, which is cleared around it.
        const int32_t left = (c.panels.width - c.picture.width) / 2, top = (c.panels.height - c.picture.height) / 2;
        EXPECT_EQ(fade->GetPanelPicture()->GetLines()[top][left] & 0xFFFFFF, 0xABCDEFu);
        if (left > 0) {
            EXPECT_EQ(fade->GetPanelPicture()->GetLines()[top][left - 1] & 0xFFFFFF, 0u);
        }
        // A panel's centre on the screen is its cell's centre less that offset.
        const SfPanelFade::Panel& last = fade->GetPanels().front();
        EXPECT_EQ(last.centreX, last.source[0].x + c.side / 2 - left);
        EXPECT_EQ(last.centreY, last.source[0].y + c.side / 2 - top);
    }
}

TEST_F(PanelFadeTest, StartsSpreadOverHalfTheDurationInTheTablesOrder) {
    ref_ptr<SfPanelFade> fade(new SfPanelFade(0));
    fade->SetSource(2000, from.Get());
    EXPECT_EQ(fade->GetPanelDuration(), 1000);
    EXPECT_EQ(PanelAt(*fade, 0, 0).start, 1 * 1000 / 49);   // 20 ms
    EXPECT_EQ(PanelAt(*fade, 7, 5).start, 48 * 1000 / 49);  // 979 ms
    // Drawn latest first, so the panels that start first lie on top.
    EXPECT_EQ(&fade->GetPanels().back(), &PanelAt(*fade, 0, 0));
    EXPECT_TRUE(std::is_sorted(fade->GetPanels().rbegin(), fade->GetPanels().rend(),
                               [](const auto& a, const auto& b) { return a.start < b.start; }));

    // Table 3 spirals in from the top-left corner, which starts at once; an index out of
    // range takes table 0.
    ref_ptr<SfPanelFade> spiral(new SfPanelFade(3));
    spiral->SetSource(2000, from.Get());
    EXPECT_EQ(PanelAt(*spiral, 0, 0).start, 0);
    ref_ptr<SfPanelFade> other(new SfPanelFade(8));
    other->SetSource(2000, from.Get());
    EXPECT_EQ(PanelAt(*other, 0, 0).start, 20);
}

TEST_F(PanelFadeTest, TheOrderTablesKeepTheirRepeatedEntries) {
    const int32_t* six = SfPanelFade::kOrderTables[6];
    EXPECT_EQ(six[1 * 8 + 4], 20);
    EXPECT_EQ(six[1 * 8 + 5], 19);
    EXPECT_EQ(six[4 * 8 + 4], 13);
    EXPECT_EQ(six[4 * 8 + 5], 14);
    // Tables 1 and 7 fan out from one corner as diagonals, mirrored.
    EXPECT_EQ(SfPanelFade::kOrderTables[1][0], 7);
    EXPECT_EQ(SfPanelFade::kOrderTables[7][47], 21);
    // The others count through every panel.
    for (const int table : {0, 2, 3, 4, 5}) {
        std::vector<int32_t> values(SfPanelFade::kOrderTables[table], SfPanelFade::kOrderTables[table] + 48);
        std::sort(values.begin(), values.end());
        EXPECT_EQ(std::adjacent_find(values.begin(), values.end()), values.end()) << table;
        EXPECT_EQ(values.back() - values.front(), 47) << table;
    }
}

TEST_F(PanelFadeTest, ThePanelsTurnGrowAndFadeFromTheOldPictureToTheNew) {
    ref_ptr<SfPanelFade> fade(new SfPanelFade(0));
    fade->SetSource(2000, from.Get());
    // Before any panel starts the old picture is whole at every panel.
    ref_ptr<IGBg> start = FrameAt(*fade, 2000, 0);
    for (int32_t r = 0; r < 6; ++r)
        for (int32_t c = 0; c < 8; ++c) EXPECT_EQ(start->GetLines()[r * 10 + 5][c * 10 + 5], CellColour(c, r));
    // Half-way through the first panel: q = 3/4, a fifth of a turn of 30 degrees less,
    // scale 1.141, alpha 63; the last panel has not started.
    ref_ptr<IGBg> middle = FrameAt(*fade, 2000, 20 + 500);
    const SfPanelFade::Panel& first = PanelAt(*fade, 0, 0);
    EXPECT_EQ(first.alpha, 63);
    EXPECT_EQ(first.destination[0].x, 1);
    EXPECT_EQ(first.destination[0].y, -2);
    // The quadrilateral transfer mixes c × a / 255 + d × (255 − a) / 255, each term rounded
    // down by its table.
    const uint32_t mixed = middle->GetLines()[5][5];
    for (int shift = 0; shift < 24; shift += 8) {
        const double exact = (((CellColour(0, 0) >> shift) & 0xFF) * 63.0 + ((kTo >> shift) & 0xFF) * 192.0) / 255.0;
        EXPECT_LE(double((mixed >> shift) & 0xFF), exact) << shift;
        EXPECT_GT(double((mixed >> shift) & 0xFF), exact - 2.0) << shift;
    }
    const SfPanelFade::Panel& last = PanelAt(*fade, 7, 5);
    EXPECT_EQ(last.alpha, 255);
    EXPECT_EQ(last.destination[0], (GPoint{70, 50}));
    EXPECT_EQ(last.destination[3], (GPoint{80, 61}));
    EXPECT_EQ(middle->GetLines()[55][75], CellColour(7, 5));
    // At the end every panel is gone.
    ref_ptr<IGBg> end = FrameAt(*fade, 2000, 2000);
    for (int32_t i = 0; i < 80 * 60; ++i) ASSERT_EQ(end->GetBits()[i], kTo) << i;
}

TEST_F(PanelFadeTest, AZeroDurationGivesEveryPanelItsEndAtOnce) {
    ref_ptr<SfPanelFade> fade(new SfPanelFade(5));
    fade->SetSource(0, from.Get());
    ref_ptr<IGBg> frame = FrameAt(*fade, 0, 0);
    for (int32_t i = 0; i < 80 * 60; ++i) ASSERT_EQ(frame->GetBits()[i], kTo) << i;
}

}  // namespace
