/*
 * Checks the path from a system glyph bitmap to the coverage and the white image a font hands out.
 * The font asks the platform for a face enlarged by its scale, and AverageGlyphBitmap shrinks the
 * one-bit result to a byte per pixel. The font tests look at this through RenderGlyph and
 * Coverage, and also at what can replace the system glyph: a picture, the long dash or a font
 * file. The supersampling tests call the averaging alone, on hand-made bitmaps and on random ones
 * compared with a slow reference.
 */
#include "scene/text/glib_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <vector>

#include "scene/text/glyph_supersampling.h"
#include "scene/text/long_dash.h"
#include <stdlib.h>
#include "text_fixture.h"

namespace {

// The synthetic 16-pixel font at scale 4 draws "A" as a block over columns 2 … 5 and
// rows 4 … 11 of an 8 × 16 cell, with its baseline 12 rows down.
constexpr GlyphMetrics kSyntheticA{8, 16, 12, 2, 4};

bool InBlock(int32_t x, int32_t y) { return x >= 2 && x < 6 && y >= 4 && y < 12; }

class GLibFontTest : public text_test::TextFixture {};

TEST_F(GLibFontTest, RendersTheSupersampledGlyphAsCoverageAndAsWhiteImage) {
    ref_ptr<GLibFont> font = MakeFont(16);
    // The face is requested at 16 × 4 = 64 rows, yet the metrics below are in final pixels.
    EXPECT_EQ(platform_.fonts.requests.back().cellHeight, 64);
    EXPECT_EQ(*font->GetMetrics(), (GSize{16, 16}));
    ref_ptr<IGBg> image;
    GlyphMetrics metrics;
    ASSERT_EQ(font->RenderGlyph('A', &image, &metrics), kGOk);
    EXPECT_EQ(metrics, kSyntheticA);
    ASSERT_EQ(SizeOf(image.Get()), (GSize{8, 16}));
    EXPECT_TRUE(image->HasAlpha());
    const std::vector<uint8_t> coverage = Coverage(font.Get(), 'A');
    ASSERT_EQ(coverage.size(), 8u * 16u);
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            const uint8_t expected = InBlock(x, y) ? 255 : 0;
            EXPECT_EQ(coverage[size_t(y) * 8 + x], expected) << x << "," << y;
            // The colour stays white even where alpha is 0; only the top byte varies with
            // coverage.
            EXPECT_EQ(image->GetLines()[y][x], uint32_t(expected) << 24 | 0xFFFFFF) << x << "," << y;
        }
    }
    // A double-byte code takes a full 16-pixel cell, twice the width of "A". Both outputs are
    // optional: here only the metrics are asked for.
    ASSERT_EQ(font->RenderGlyph(0x82A0, nullptr, &metrics), kGOk);
    EXPECT_EQ(metrics, (GlyphMetrics{16, 16, 12, 2, 12}));
    EXPECT_TRUE(font->HasGlyph(0x82A0));
    EXPECT_EQ(font->RenderGlyph(0x0A, nullptr, nullptr), kGFail) << "no glyph: the caller falls back";
}

TEST_F(GLibFontTest, SpaceIsAClearImageOfItsAdvance) {
    ref_ptr<GLibFont> font = MakeFont(16);
    ref_ptr<IGBg> image;
    GlyphMetrics metrics;
    ASSERT_EQ(font->RenderGlyph(0x8140, &image, &metrics), kGOk);
    ASSERT_EQ(SizeOf(image.Get()), (GSize{16, 16}));
    const uint32_t* pixels = image->GetBits();
    // Only alpha is checked over the 16 × 16 pixels, since clear pixels may still carry white.
    EXPECT_TRUE(std::all_of(pixels, pixels + 256, [](uint32_t p) { return p >> 24 == 0; }));
}

TEST_F(GLibFontTest, ScaleIsHeldToOneToSixteenAndSizeMustFit) {
    ref_ptr<GLibFont> font(new GLibFont);
    // A scale of 0 is raised to 1 and one of 99 lowered to 16, so the requested heights are 16 and
    // 256.
    ASSERT_EQ(font->Create(16, nullptr, 0), kGOk);
    EXPECT_EQ(platform_.fonts.requests.back().cellHeight, 16);
    ASSERT_EQ(font->Create(16, nullptr, 99), kGOk);
    EXPECT_EQ(platform_.fonts.requests.back().cellHeight, 16 * 16);
    for (int32_t size : {0, -3, kMaxFontSize + 1}) {
        EXPECT_EQ(font->Create(size, nullptr, 4), kGFail) << size;
        // A refused size also ends the use of the face created before it: the same font object no
        // longer renders.
        EXPECT_EQ(font->RenderGlyph('A', nullptr, nullptr), kGFail) << size;
    }
}

TEST_F(GLibFontTest, FaceNameKeepsWholeCharactersOfAtMostThirtyOneBytes) {
    ref_ptr<GLibFont> font(new GLibFont);
    EXPECT_STREQ(font->GetFaceName(), kDefaultFontFace);
    ASSERT_EQ(font->Create(16, "Some Face", 4), kGOk);
    EXPECT_EQ(platform_.fonts.requests.back().face, "Some Face");
    std::string wide;
    for (int i = 0; i < 20; ++i) wide += "\x82\xA0";  // 40 bytes of double-byte characters
    ASSERT_EQ(font->Create(16, wide.c_str(), 4), kGOk);
    // The 31st byte would be the first half of the sixteenth character, so the name stops after
    // fifteen whole ones, at 30 bytes.
    EXPECT_EQ(std::string(font->GetFaceName()), wide.substr(0, 30));
    font->Close();
    EXPECT_STREQ(font->GetFaceName(), kDefaultFontFace);
}

TEST_F(GLibFontTest, GlyphPictureStandsInForTheCharacter) {
    ref_ptr<GLibFont> font = MakeFont(16);
    ref_ptr<GLibBg> heart(new GLibBg);
    ASSERT_EQ(heart->Create(16, 16, 1, 0), kGOk);
    ASSERT_EQ(heart->Fill(0x80FF0000, nullptr), kGOk);
    ASSERT_EQ(font->SetGlyphImage(0x81A5, heart.Get(), nullptr), kGOk);
    ref_ptr<IGBg> image;
    GlyphMetrics metrics;
    ASSERT_EQ(font->RenderGlyph(0x81A5, &image, &metrics), kGOk);
    EXPECT_EQ(image.Get(), heart.Get()) << "the picture itself, not a copy";
    EXPECT_EQ(metrics, (GlyphMetrics{16, 16, 14, 1, 14}));
    // Coverage comes from the picture's alpha, 0x80 for each of its 256 pixels; its red plays no
    // part.
    EXPECT_EQ(Coverage(font.Get(), 0x81A5), std::vector<uint8_t>(256, 0x80));
    // Metrics passed with the picture are used as they are. Without them, as above, the font works
    // out its own from the picture.
    const GlyphMetrics given{12, 16, 13, 0, 12};
    ASSERT_EQ(font->SetGlyphImage(0x81A5, heart.Get(), &given), kGOk);
    ASSERT_EQ(font->RenderGlyph(0x81A5, nullptr, &metrics), kGOk);
    EXPECT_EQ(metrics, given);
    ASSERT_EQ(font->SetGlyphImage(0x81A5, nullptr, nullptr), kGOk);
    ASSERT_EQ(font->RenderGlyph(0x81A5, nullptr, &metrics), kGOk);
    EXPECT_EQ(metrics.advance, 16) << "the font's own glyph again";
}

// "――" comes as one private code: without a picture for it, the font draws its own "―"
// across two cells, every row even from edge to edge so that the dash is one line.
TEST_F(GLibFontTest, TheLongDashWithoutAPictureIsTheBarAcrossTwoCells) {
    ref_ptr<GLibFont> font = MakeFont(16);
    GlyphMetrics bar, dash;
    ASSERT_EQ(font->RenderGlyph(kHorizontalBarCode, nullptr, &bar), kGOk);
    ASSERT_EQ(font->RenderGlyph(kLongDashCode, nullptr, &dash), kGOk);
    EXPECT_EQ(dash.advance, 2 * bar.advance);
    EXPECT_EQ(dash.height, bar.height);
    EXPECT_EQ(dash.blackBoxWidth, dash.advance);
    const std::vector<uint8_t> barInk = Coverage(font.Get(), kHorizontalBarCode);
    const std::vector<uint8_t> coverage = Coverage(font.Get(), kLongDashCode);
    ASSERT_EQ(coverage.size(), size_t(dash.advance) * size_t(dash.height));
    bool inked = false;
    for (int32_t y = 0; y < dash.height; ++y) {
        const auto row = coverage.begin() + ptrdiff_t(y) * dash.advance;
        const auto barRow = barInk.begin() + ptrdiff_t(y) * bar.advance;
        // Each dash row must hold one value throughout: the strongest coverage found in the same
        // row of the bar. A plain copy of the bar would carry along any gap at its sides and break
        // the line between the two cells.
        EXPECT_EQ(std::count(row, row + dash.advance, *std::max_element(barRow, barRow + bar.advance)), dash.advance)
            << "row " << y;
        // A blank dash beside a blank bar would pass the row check, so at least one row must carry
        // ink. As rows are even, their first pixel is enough to tell.
        inked = inked || *row != 0;
    }
    EXPECT_TRUE(inked);
}

// A folder of the test's own under the working folder: the engine opens relative paths only.
class RelativeFolder {
public:
    RelativeFolder() {
        // mkdtemp writes the final name into this array, so it cannot be a string literal. If it
        // fails, the path stays empty, which the test checks before using it.
        char pattern[] = "font-test-XXXXXX";
        if (mkdtemp(pattern)) path_ = pattern;
    }
    ~RelativeFolder() {
        // The overload taking an error code reports failure without throwing, which matters in a
        // destructor.
        std::error_code error;
        if (!path_.empty()) std::filesystem::remove_all(path_, error);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

TEST_F(GLibFontTest, FontFileRoundTripsWhatTheSystemFontRenders) {
    RelativeFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string path = folder.Path() + "/font.gfnt";
    ref_ptr<GLibFont> font = MakeFont(16);
    // The refused call comes first, so that the check below can show it left no file behind.
    EXPECT_EQ(font->WriteFontFile(path.c_str(), 1), kGFail);
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_EQ(font->WriteFontFile(path.c_str(), 0), 1);

    ref_ptr<GLibFont> loaded(new GLibFont);
    ASSERT_EQ(loaded->LoadFontFile(path.c_str()), kGOk);
    EXPECT_FALSE(loaded->IsGdiFont());
    // For a font read from a file, HasGlyph answers false and the metrics are zero even though
    // RenderGlyph delivers the glyph, as the loop shows.
    EXPECT_FALSE(loaded->HasGlyph('A'));
    EXPECT_EQ(*loaded->GetMetrics(), (GSize{0, 0}));
    for (uint32_t code : {0x20u, 0x41u, 0x82A0u, 0x889Fu}) {
        GlyphMetrics written, read;
        ASSERT_EQ(font->RenderGlyph(code, nullptr, &written), kGOk);
        ASSERT_EQ(loaded->RenderGlyph(code, nullptr, &read), kGOk) << std::hex << code;
        EXPECT_EQ(read, written);
        EXPECT_EQ(Coverage(loaded.Get(), code), Coverage(font.Get(), code));
    }
    EXPECT_EQ(loaded->RenderGlyph(0x0A, nullptr, nullptr), kGFail);
    EXPECT_EQ(loaded->RenderGlyph(0xF040, nullptr, nullptr), kGFail) << "not in the file";
    // A failed load does not keep the earlier file: the object counts as a system font again.
    EXPECT_EQ(loaded->LoadFontFile((folder.Path() + "/missing.gfnt").c_str()), kGFail);
    EXPECT_TRUE(loaded->IsGdiFont());
}

struct AveragingCase {
    const char* name;
    int32_t scale;
    int32_t setBits;  // in the first scale × scale block, row by row
    uint8_t expected;
};

TEST(GlyphSupersampling, EachSetSubPixelAddsItsShare) {
    // Each bit is worth 256 / scale² in whole numbers. At scale 4 that is 16, so 8 bits give 128
    // and all 16 give 256, held to 255. At scale 3 it is 28, so a full block ends at 9 × 28 = 252.
    const AveragingCase cases[] = {
        {"full block at 4", 4, 16, 255}, {"half block at 4", 4, 8, 128}, {"one bit at 4", 4, 1, 16},
        {"full block at 3", 3, 9, 252}, {"one bit at 1", 1, 1, 255},
    };
    for (const AveragingCase& c : cases) {
        platform::GlyphBitmap bitmap;
        bitmap.blackBoxWidth = bitmap.blackBoxHeight = c.scale;
        bitmap.pitch = 1;
        bitmap.bits.assign(size_t(c.scale), 0);
        // Bits run from the highest downwards within a byte, and each sub-pixel row has a byte of
        // its own, which suffices for scales up to 8.
        for (int32_t i = 0; i < c.setBits; ++i)
            bitmap.bits[size_t(i / c.scale)] |= uint8_t(0x80 >> (i % c.scale));
        bitmap.originY = c.scale;  // the box's top at the cell's top with ascent = scale
        // The second pixel lies right of the box. Starting from 9, it shows that uncovered pixels
        // are written as 0 and not just skipped.
        uint8_t coverage[2] = {9, 9};
        AverageGlyphBitmap(bitmap, c.scale, c.scale, 2, 1, coverage);
        EXPECT_EQ(coverage[0], c.expected) << c.name;
        EXPECT_EQ(coverage[1], 0) << c.name;
    }
}

// Coverage (x, y) straight from the rule: each set sub-pixel of the cell's block adds
// 256 / scale², at most 255.
std::vector<uint8_t> AverageByTheRule(const platform::GlyphBitmap& bitmap, int32_t ascent, int32_t scale, int32_t width,
                                      int32_t height) {
    std::vector<uint8_t> coverage(size_t(width) * height);
    // The sub-pixel row of the cell where the box begins; it is negative when the box rises above
    // the cell.
    const int32_t top = ascent - bitmap.originY;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            uint32_t set = 0;
            for (int32_t dy = 0; dy < scale; ++dy) {
                for (int32_t dx = 0; dx < scale; ++dx) {
                    const int32_t column = x * scale + dx - bitmap.originX, row = y * scale + dy - top;
                    // Keeps out sub-pixels beside the box, and with them the padding bits at the
                    // end of each row.
                    if (column >= 0 && column < bitmap.blackBoxWidth && row >= 0 && row < bitmap.blackBoxHeight)
                        set += bitmap.Bit(column, row);
                }
            }
            coverage[size_t(y) * width + x] = uint8_t(std::min(set * (256u / uint32_t(scale * scale)), 255u));
        }
    }
    return coverage;
}

TEST(GlyphSupersampling, RandomBoxesAverageByTheRule) {
    // The fixed seed makes each run draw the same boxes, so a reported round can be reproduced.
    std::mt19937 random(49);
    for (int32_t round = 0; round < 300; ++round) {
        const int32_t scale = 1 + int32_t(random() % 6);
        platform::GlyphBitmap bitmap;
        bitmap.blackBoxWidth = 1 + int32_t(random() % 90);
        bitmap.blackBoxHeight = 1 + int32_t(random() % 90);
        // Padding past the box's width, set on purpose: it is not part of the glyph.
        bitmap.pitch = (bitmap.blackBoxWidth + 7) / 8 + int32_t(random() % 2);
        bitmap.bits.resize(size_t(bitmap.pitch) * bitmap.blackBoxHeight);
        const uint32_t density = random() % 4;  // from empty to full
        // Density 1 combines two draws with AND and sets about a quarter of the bits; density 2
        // sets about half.
        for (uint8_t& byte : bitmap.bits)
            byte = density == 0 ? 0 : density == 3 ? 0xFF : uint8_t(random() & (density == 1 ? random() : 0xFF));
        // The origins and the ascent vary enough for the box to start left of or above the cell,
        // or to lie wholly outside it.
        bitmap.originX = int32_t(random() % 40) - 15;
        bitmap.originY = int32_t(random() % 60);
        const int32_t width = 1 + int32_t(random() % 30), height = 1 + int32_t(random() % 30);
        const int32_t ascent = int32_t(random() % 80);
        std::vector<uint8_t> coverage(size_t(width) * height, 7);
        AverageGlyphBitmap(bitmap, ascent, scale, width, height, coverage.data());
        ASSERT_EQ(coverage, AverageByTheRule(bitmap, ascent, scale, width, height)) << "round " << round;
    }
}

TEST(GlyphSupersampling, GlyphLargerThanTheCellIsCutOff) {
    platform::GlyphBitmap bitmap;
    bitmap.blackBoxWidth = bitmap.blackBoxHeight = 64;
    bitmap.pitch = 8;
    bitmap.bits.assign(64 * 8, 0xFF);
    bitmap.originX = -20;
    bitmap.originY = 40;
    // The cell spans 12 × 8 sub-pixels. The box starts 20 columns left of it and 40 - 8 = 32 rows
    // above it, so it covers the cell completely. The seventh byte lies past the 3 × 2 result and
    // must keep its 7.
    std::vector<uint8_t> coverage(3 * 2 + 1, 7);
    AverageGlyphBitmap(bitmap, 8, 4, 3, 2, coverage.data());
    EXPECT_EQ(coverage, (std::vector<uint8_t>{255, 255, 255, 255, 255, 255, 7}));
}

}  // namespace
