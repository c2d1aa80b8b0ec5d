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

// What the faces give for every character: the measured box, the drawn box and the bits,
// folded into one number (FNV-1a).
uint64_t DigestOfEveryCharacter(platform::FontFace& face) {
    uint64_t digest = 0xCBF29CE484222325u;
    const auto add = [&](int64_t value) {
        for (int i = 0; i < 8; ++i) digest = (digest ^ uint8_t(value >> (8 * i))) * 0x100000001B3u;
    };
    const auto addBox = [&](const GlyphBitmap& g) {
        for (int32_t value : {g.blackBoxWidth, g.blackBoxHeight, g.originX, g.originY, g.advance, g.pitch}) add(value);
    };
    for (uint32_t code : AllCodes()) {
        GlyphBitmap measured, drawn;
        const bool has = face.RenderGlyph(code, false, measured);
        add(has);
        if (!has) continue;
        add(face.RenderGlyph(code, true, drawn));
        add(code);
        addBox(measured);
        addBox(drawn);
        for (uint8_t byte : drawn.bits) add(byte);
    }
    return digest;
}

// Glyphs are measured from their outline alone and drawn into rows of their own: both must
// give what FreeType's own monochrome renderer gives (its bitmap box and its bits), on
// which every glyph's look rests. The digests were taken from that renderer; they hold
// the small size (drawn with FreeType's finer precision) and the four-times message size.
TEST_F(FreetypeFonts, EveryCharacterIsFreetypesOwnMonochromeGlyph) {
    const struct {
        const char* face;
        int32_t height;
        uint64_t digest;
    } cases[] = {
        {"IPAGothic", 13, 0xDD7EF4FD7EADC297u},
        {"IPAGothic", 96, 0x9CEE5E2B2B02A5B1u},
        {"IPAPMincho", 13, 0x7245D51B890C0A53u},
        {"IPAPMincho", 96, 0xBC0FE25BB7EC580Au},
    };
    for (const auto& c : cases) {
        auto face = Open(c.face, c.height);
        ASSERT_TRUE(face) << c.face;
        EXPECT_EQ(DigestOfEveryCharacter(*face), c.digest) << c.face << " " << c.height;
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
