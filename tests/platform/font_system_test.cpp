// The system's fonts through FreeType and fontconfig, with the Japanese faces of the
// packages the project installs; and the synthetic fonts that other tests draw with.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/font_system.h"
#include "platform/testing/synthetic_font_system.h"
#include "platform/text_encoding.h"

namespace {

using platform::FontRequest;
using platform::GlyphBitmap;

TEST(Cp932Codes, EngineCodesMapToUnicode) {
    const struct {
        uint32_t code;
        char32_t unicode;
    } cases[] = {{0x41, U'A'}, {0x82A0, U'\u3042'}, {0x8140, U'\u3000'}, {0x8740, U'\u2460'},
                 {0x8540, 0},  {0x82, 0},          {0x10000, 0}};
    for (const auto& c : cases) EXPECT_EQ(platform::Cp932CodeToUnicode(c.code), c.unicode) << std::hex << c.code;
}

class FreetypeFonts : public ::testing::Test {
protected:
    std::unique_ptr<platform::FontFace> Open(const std::string& face, int32_t height) {
        FontRequest request;
        request.face = face;
        request.cellHeight = height;
        request.pitch = platform::FontPitch::kFixed;
        return system->OpenFace(request);
    }
    std::unique_ptr<platform::FontSystem> system = platform::CreateFreetypeFontSystem();
};

TEST_F(FreetypeFonts, CellHeightIsAscentPlusDescentForEverySize) {
    for (int32_t height : {10, 16, 40, 64, 97}) {
        auto face = Open("", height);
        ASSERT_TRUE(face) << height;
        const platform::FontMetrics& m = face->GetMetrics();
        EXPECT_EQ(m.ascent + m.descent, height);
        EXPECT_GT(m.ascent, m.descent);
        EXPECT_TRUE(m.japanese);
        EXPECT_GE(m.maxCharWidth, height * 9 / 10) << "a full-width character is about as wide as the cell";
    }
}

TEST_F(FreetypeFonts, GlyphsAreOneBitBoxesOnTheBaseline) {
    auto face = Open(platform::kDefaultFontFamily, 64);
    ASSERT_TRUE(face);
    GlyphBitmap a, hiragana, space;
    ASSERT_TRUE(face->RenderGlyph('A', true, a));
    ASSERT_TRUE(face->RenderGlyph(0x82A0, true, hiragana));
    ASSERT_TRUE(face->RenderGlyph(0x20, true, space));
    EXPECT_EQ(hiragana.advance, 2 * a.advance) << "the default face is of fixed pitch";
    EXPECT_FALSE(a.IsBlank());
    EXPECT_EQ(a.bits.size(), size_t(a.pitch) * a.blackBoxHeight);
    EXPECT_GT(a.originY, 0);
    EXPECT_LE(a.originY, face->GetMetrics().ascent);
    EXPECT_TRUE(space.IsBlank());
    EXPECT_GT(space.advance, 0);
    // Without bits only the measures come back, the same as with them.
    GlyphBitmap measured;
    ASSERT_TRUE(face->RenderGlyph('A', false, measured));
    EXPECT_EQ(measured.advance, a.advance);
    EXPECT_EQ(measured.blackBoxWidth, a.blackBoxWidth);
    EXPECT_TRUE(measured.bits.empty());
    // A code that Shift-JIS does not have.
    EXPECT_FALSE(face->RenderGlyph(0x8540, true, a));
}

// Every character code of Shift-JIS: the single bytes and each lead byte with each trail.
std::vector<uint32_t> AllCodes() {
    std::vector<uint32_t> codes;
    for (uint32_t code = 0x20; code <= 0xDF; ++code) codes.push_back(code);
    for (uint32_t lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead >= 0xA0 && lead < 0xE0) continue;
        for (uint32_t trail = 0x40; trail <= 0xFC; ++trail)
            if (trail != 0x7F) codes.push_back(lead << 8 | trail);
    }
    return codes;
}

// Measuring reads the box from the outline without drawing it: it must be the box that
// drawing gives, for every character of the Japanese faces, at the sizes text draws them.
TEST_F(FreetypeFonts, MeasuredBoxIsTheDrawnBoxForEveryCharacter) {
    const std::vector<uint32_t> codes = AllCodes();
    for (const char* name : {"IPAGothic", "IPAMincho", "IPAPGothic", "IPAPMincho"}) {
        for (int32_t height : {13, 64, 96}) {
            auto face = Open(name, height);
            ASSERT_TRUE(face) << name;
            int32_t drawn = 0;
            for (uint32_t code : codes) {
                GlyphBitmap measured, glyph;
                const bool has = face->RenderGlyph(code, true, glyph);
                ASSERT_EQ(face->RenderGlyph(code, false, measured), has) << name << height << std::hex << code;
                if (!has) continue;
                ++drawn;
                const auto box = [](const GlyphBitmap& g) {
                    return std::vector<int32_t>{g.blackBoxWidth, g.blackBoxHeight, g.originX,
                                                g.originY,       g.advance,        g.pitch};
                };
                ASSERT_EQ(box(measured), box(glyph)) << name << " " << height << " " << std::hex << code;
            }
            EXPECT_GT(drawn, 7000) << name << " covers Japanese";
        }
    }
}

TEST_F(FreetypeFonts, FacesWithoutJapaneseGiveWayToTheDefaultFace) {
    for (const char* name : {"DejaVu Sans", "No Such Face", "IPAGothic:weight=200", "IPAPMincho"}) {
        auto face = Open(name, 32);
        ASSERT_TRUE(face) << name;
        EXPECT_TRUE(face->GetMetrics().japanese) << name;
        GlyphBitmap glyph;
        EXPECT_TRUE(face->RenderGlyph(0x88A0, true, glyph)) << name;  // a kanji
    }
}

TEST_F(FreetypeFonts, ListsTheJapaneseFamilies) {
    const std::vector<platform::FontFamily> families = system->ListFamilies();
    const auto gothic = std::find_if(families.begin(), families.end(),
                                     [](const platform::FontFamily& f) { return f.name == "IPAGothic"; });
    ASSERT_NE(gothic, families.end());
    EXPECT_TRUE(gothic->fixedPitch);
    // Measured from its face at the listed cell height.
    EXPECT_EQ(gothic->height, platform::kListedCellHeight);
    EXPECT_GT(gothic->averageWidth, 0);
    EXPECT_LE(gothic->averageWidth, gothic->maxWidth);
    EXPECT_TRUE(std::none_of(families.begin(), families.end(),
                             [](const platform::FontFamily& f) { return f.name.rfind("DejaVu", 0) == 0; }));
}

TEST(SyntheticFonts, SolidBlocksOfKnownSize) {
    platform::SyntheticFontSystem system;
    FontRequest request;
    request.cellHeight = 64;
    auto face = system.OpenFace(request);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->GetMetrics().ascent, 48);
    GlyphBitmap glyph;
    ASSERT_TRUE(face->RenderGlyph('A', true, glyph));
    EXPECT_EQ(glyph.advance, 32);
    EXPECT_EQ(glyph.blackBoxWidth, 16);
    EXPECT_TRUE(glyph.Bit(0, 0) && glyph.Bit(15, 31));
    ASSERT_TRUE(face->RenderGlyph(0x88A0, true, glyph));
    EXPECT_EQ(glyph.advance, 64);
    EXPECT_FALSE(face->RenderGlyph(0x0A, true, glyph));
    EXPECT_FALSE(face->RenderGlyph(0xF040, true, glyph));
    request.cellHeight = 0;
    EXPECT_FALSE(system.OpenFace(request));
}

}  // namespace
