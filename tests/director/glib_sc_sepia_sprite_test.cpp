/*
 * Draws a recolouring overlay over a random picture and compares the whole target with a model
 * worked out here pixel by pixel. The overlay is expected to turn each pixel's brightness, the
 * mean of its three channels, into an index to a table of 256 colours. ModelTable builds that
 * table and ExpectFrame applies it inside a given area, expecting the scene's own colours
 * elsewhere. The tests vary the area, the palette and the matrix, and draw a frame before each
 * comparison.
 */
#include "director/effects/glib_sc_sepia_sprite.h"

#include <array>
#include <random>

#include "director_fixture.h"
#include "kernels/kernel_library.h"
#include "scene/sprites/glib_sprite_bg.h"

namespace {

using director_test::DirectorFixture;
using director_test::RandomPicture;
using Table = std::array<uint32_t, 256>;

constexpr int32_t kSide = 16;  // the fixture's target

// The colour table: a grey ramp under the palette's first colours, alpha cleared.
Table ModelTable(IGBg* palette) {
    Table table;
    // The factor copies the index into all three channels, so entry 60 is 0x3C3C3C.
    for (uint32_t i = 0; i < 256; ++i) table[i] = i * 0x010101u;
    if (palette) {
        const GRect* size = palette->GetRect();
        // A small palette replaces only the first entries and leaves grey above them: 8 by 8
        // covers 0 to 63. A palette of 20 by 20 has 400 pixels, of which the first 256 count.
        for (int32_t i = 0; i < std::min(size->Width() * size->Height(), 256); ++i)
            table[size_t(i)] = palette->GetBits()[i] & 0xFFFFFF;
    }
    return table;
}

// A scene picture filling the target, with the overlay drawn over it.
class ScSepiaTest : public DirectorFixture {
protected:
    ScSepiaTest() {
        RegisterAdditionalKernels();
        scene->GetLines()[4][5] = 0xFF5A3C1E;  // red 90, green 60, blue 30: brightness 60
        EXPECT_EQ(background->SetImage(scene.Get()), kGOk);
        EXPECT_EQ(root->AddChild(background.Get(), 0), kGOk);
        // The higher key draws the overlay after the background, so it finds the scene's pixels
        // already in the target.
        EXPECT_EQ(root->AddChild(overlay.Get(), 1), kGOk);
    }

    // Every pixel of the target: recoloured through the table inside the area, the scene
    // picture's own colour outside it.
    void ExpectFrame(const Table& table, const GRect& area) {
        int32_t mismatches = 0;
        for (int32_t y = 0; y < kSide; ++y) {
            for (int32_t x = 0; x < kSide; ++x) {
                const uint32_t source = scene->GetLines()[y][x];
                const uint32_t drawn = root->GetDrawTarget()->GetBg()->GetLines()[y][x];
                const uint32_t brightness = (((source >> 16) & 0xFF) + ((source >> 8) & 0xFF) + (source & 0xFF)) / 3;
                // Inside the area all 32 bits must match, so the drawn alpha must be 0 as in the
                // table. Outside it only the colour is compared.
                if (area.Contains(GPoint{x, y})) mismatches += drawn != table[brightness];
                else mismatches += (drawn & 0xFFFFFF) != (source & 0xFFFFFF);
            }
        }
        // Mismatches are counted and checked once, so a wrong frame gives one failure instead of
        // up to 256.
        EXPECT_EQ(mismatches, 0);
    }

    ref_ptr<IGBg> scene = RandomPicture(kSide, kSide, 7);
    ref_ptr<GLibSpriteBg> background{new GLibSpriteBg};
    ref_ptr<GLibScSepiaSprite> overlay{new GLibScSepiaSprite(nullptr)};
};

TEST_F(ScSepiaTest, GreyWithoutAPaletteInsideItsAreaAndClipOnly) {
    EXPECT_EQ(overlay->GetFlags(), 3u);
    overlay->SetPos(2, 3);
    overlay->SetSize(10, 8);
    const GRect clip{4, 0, 16, 9};
    overlay->SetClipRect(&clip);
    Frame();
    // The sprite covers x 2 to 12 and y 3 to 11, the clip x 4 to 16 and y 0 to 9; what they share
    // is x 4 to 12 and y 3 to 9.
    ExpectFrame(ModelTable(nullptr), GRect{4, 3, 12, 9});
    // This pixel, x 5 and y 4, lies in the shared area. Its brightness is (90 + 60 + 30) / 3 = 60,
    // or 0x3C in each channel.
    EXPECT_EQ(root->GetDrawTarget()->GetBg()->GetLines()[4][5], 0x3C3C3Cu);
}

// A new palette redraws the area once; the palettes fill the table from its start.
TEST_F(ScSepiaTest, PaletteColoursReplaceTheGreyInRowOrder) {
    overlay->SetSize(kSide, kSide);
    Frame();
    for (const auto& [width, height] : {std::pair{16, 16}, std::pair{8, 8}, std::pair{20, 20}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const ref_ptr<IGBg> palette = RandomPicture(width, height, uint32_t(width));
        EXPECT_EQ(overlay->SetPalette(palette.Get()), kGOk);
        Frame();
        ExpectFrame(ModelTable(palette.Get()), GRect{0, 0, kSide, kSide});
    }
    // Removing the palette must bring back the full grey ramp, with no colour of the last palette
    // left in the table.
    ASSERT_EQ(overlay->SetPalette(nullptr), kGOk);
    Frame();
    ExpectFrame(ModelTable(nullptr), GRect{0, 0, kSide, kSide});
}

TEST_F(ScSepiaTest, DrawsNothingWithAMatrix) {
    const ref_ptr<IGBg> palette = RandomPicture(16, 16, 3);
    ASSERT_EQ(overlay->SetPalette(palette.Get()), kGOk);
    overlay->SetSize(kSide, kSide);
    // Even a matrix that changes nothing keeps the overlay from drawing. The empty area below
    // contains no pixel, so the whole target must still show the scene.
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    overlay->SetMatrix(identity);
    Frame();
    ExpectFrame(ModelTable(palette.Get()), GRect{});
}

}  // namespace
