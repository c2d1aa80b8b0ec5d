/*
 * Checks the path from a style string to a registered font: the string is split into tags with
 * attributes, the tags fill a FontStyle, and ParseTextStyle stores that style with a font in the
 * font maker under a GUID. The plain tests need only the parser, while those that register fonts
 * run on TextFixture, whose interface manager holds the font maker instance. A last test covers
 * the defaults of TextFontSet and what its Set resets.
 */
#include "scene/text/text_style.h"

#include <gtest/gtest.h>

#include "scene/text/text_font_set.h"
#include "text_fixture.h"

namespace {

constexpr RgbaColour Rgba(uint32_t rrggbbaa) { return RgbaColour::FromRrggbbaa(rrggbbaa); }
// The colour expected for an edge or shadow whose tag gives no colour attribute the parser knows;
// a font tag falls back to opaque white instead.
constexpr RgbaColour kHalfBlack{0, 0, 0, 0x7F};

// Members left as {} in a case expect the value-initialised state, which is what a style keeps for
// a tag that is absent from the text.
struct StyleCase {
    const char* text;
    // Tags and their second colours add bits: font 0x1 and its color2 0x2, shadow 0x10, edge
    // 0x1000 and its color2 0x2000. So a font with an edge that has two colours gives 0x3001.
    uint32_t mode;
    ColourPair body;
    int32_t edgeSize;
    ColourPair edge;
    GPoint shadowOffset;
    ColourPair shadow;
};

TEST(TextStyle, StyleStringsGiveModeColoursAndSizes) {
    // Without color2 the first colour fills both halves of the pair. Six digits are read as a
    // number, not padded: FF0000 becomes 00FF0000, green 0xFF with alpha 0. A repeated font tag
    // starts its colours afresh, so the first colour returns to white while color2 is 33333333.
    const StyleCase cases[] = {
        {"<font color=F2F8F9FF><edge size=1 color=1D3663FF>", 0x1001, {Rgba(0xF2F8F9FF), Rgba(0xF2F8F9FF)}, 1,
         {Rgba(0x1D3663FF), Rgba(0x1D3663FF)}, {}, {}},
        {"<font color=FFFFFFFF color2=A5AAC5FF>", 0x3, {Rgba(0xFFFFFFFF), Rgba(0xA5AAC5FF)}, 0, {}, {}, {}},
        {"<shadow dx=1 dy=1>", 0x10, {}, 0, {}, {1, 1}, {kHalfBlack, kHalfBlack}},
        {"<font color=\"F2F8F9FF\"> <edge size='2' bold>", 0x1001, {Rgba(0xF2F8F9FF), Rgba(0xF2F8F9FF)}, 2,
         {kHalfBlack, kHalfBlack}, {}, {}},
        {"<font color=FF0000>", 0x1, {RgbaColour{0, 0xFF, 0, 0}, RgbaColour{0, 0xFF, 0, 0}}, 0, {}, {}, {}},
        {"<font color=zz><edge color=10203040 color2=50607080>", 0x3001, {Rgba(0xFFFFFFFF), Rgba(0xFFFFFFFF)}, 0,
         {Rgba(0x10203040), Rgba(0x50607080)}, {}, {}},
        {"<font color=11111111 color=22222222><font color2=33333333>", 0x3,
         {Rgba(0xFFFFFFFF), Rgba(0x33333333)}, 0, {}, {}, {}},
        {"<unknown a=1><edge size=3 colour=FF>", 0x1000, {}, 3, {kHalfBlack, kHalfBlack}, {}, {}},
    };
    for (const StyleCase& c : cases) {
        FontStyle style;
        ASSERT_TRUE(ReadFontStyle(c.text, style)) << c.text;
        EXPECT_EQ(style.mode, c.mode) << c.text;
        EXPECT_EQ(style.body, c.body) << c.text;
        EXPECT_EQ(style.edgeSize, c.edgeSize) << c.text;
        EXPECT_EQ(style.edge, c.edge) << c.text;
        EXPECT_EQ(style.shadowOffset, c.shadowOffset) << c.text;
        EXPECT_EQ(style.shadow, c.shadow) << c.text;
    }
}

TEST(TextStyle, SecondShadowAndBlur) {
    FontStyle style;
    ASSERT_TRUE(ReadFontStyle("<shadow2 dx=-2 dy=3 color=01020304 color2=05060708><blur x=4 y=x>", style));
    // The blur adds 0x10000, the second shadow 0x100 and its color2 0x200. The blur's y=x is no
    // number and reads as 0 without failing the parse.
    EXPECT_EQ(style.mode, 0x10000u | 0x100 | 0x200);
    EXPECT_EQ(style.shadow2Offset, (GPoint{-2, 3}));
    EXPECT_EQ(style.shadow2, (ColourPair{Rgba(0x01020304), Rgba(0x05060708)}));
    EXPECT_EQ(style.blurX, 4);
    EXPECT_EQ(style.blurY, 0);
}

TEST(StyleTags, QuotesEscapesAndMalformedText) {
    // Quotes protect the ">" and the spaces, a backslash keeps the next character in the value,
    // and an attribute without "=" reads as "true". White space may stand before and between tags.
    const std::vector<StyleTag> tags = ParseStyleTags(" <a x=\"1 > 2\" y='it\\'s' z=p\\ q flag>\n<b>");
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].name, "a");
    EXPECT_EQ(tags[0].attributes.at("x"), "1 > 2");
    EXPECT_EQ(tags[0].attributes.at("y"), "it's");
    EXPECT_EQ(tags[0].attributes.at("z"), "p q");
    EXPECT_EQ(tags[0].attributes.at("flag"), "true");
    EXPECT_TRUE(tags[1].attributes.empty());
    // A double-byte character whose trail byte is ">" does not close the tag.
    const std::vector<StyleTag> wide = ParseStyleTags("<font face=\x83\x3E>");
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(wide[0].attributes.at("face"), "\x83\x3E");
    // One malformed part voids the whole text: "<a> b" yields no tags although <a> is well formed.
    for (const char* bad : {"font color=FFFFFFFF", "<font color=FFFFFFFF", "<>", "< >", "<font color=\"FF>",
                            "<font x=", "<a> b", ""}) {
        EXPECT_TRUE(ParseStyleTags(bad).empty()) << bad;
        FontStyle style;
        EXPECT_FALSE(ReadFontStyle(bad, style)) << bad;
    }
    EXPECT_TRUE(ParseStyleTags(nullptr).empty());
}

class ParseTextStyleTest : public text_test::TextFixture {};

TEST_F(ParseTextStyleTest, FailsWithoutAFontMakerOrOnMalformedText) {
    ref_ptr<GLibFont> font = MakeFont(16);
    const GLibGUID id(9, 8, 7, {6, 5, 4, 3, 2, 1, 0, 1});
    // The text is valid here, so the missing font maker alone causes the failure; this call must
    // come before the registration below.
    EXPECT_EQ(ParseTextStyle(&id, font.Get(), "<font color=FFFFFFFF>"), kGFail) << "no font maker yet";
    ref_ptr<IGFontMaker> maker(new GLibFontMaker);
    ASSERT_EQ(GetInterfaceMng()->RegisterInstance(kInstanceFontMaker, maker.Get()), kGOk);
    EXPECT_EQ(ParseTextStyle(&id, font.Get(), "<font color=FFFFFFFF"), kGFail);
    // The failed parse has left nothing registered under the GUID.
    EXPECT_EQ(maker->FindFont(&id, nullptr, nullptr), kGFail);
}

class ParseTextStyleWithMaker : public text_test::TextFixture {};

TEST_F(ParseTextStyleWithMaker, RegistersTheStyleUnderTheGuid) {
    ref_ptr<IGFontMaker> maker(new GLibFontMaker);
    ASSERT_EQ(GetInterfaceMng()->RegisterInstance(kInstanceFontMaker, maker.Get()), kGOk);
    ref_ptr<GLibFont> font = MakeFont(16);
    const GLibGUID id(9, 8, 7, {6, 5, 4, 3, 2, 1, 0, 1});
    ASSERT_EQ(ParseTextStyle(&id, font.Get(), "<font color=F2F8F9FF><edge size=1 color=1D3663FF>"), kGOk);
    ref_ptr<IGFont> found;
    FontStyle style;
    ASSERT_EQ(maker->FindFont(&id, &found, &style), kGOk);
    // Compared by pointer: the maker hands back the same font object, not a copy.
    EXPECT_EQ(found.Get(), font.Get());
    EXPECT_EQ(style.mode, 0x1001u);
    EXPECT_EQ(style.edgeSize, 1);
}

TEST(TextFontSet, DefaultsAndSet) {
    TextFontSet fontSet;
    EXPECT_EQ(fontSet.fixedPitch, 0);
    EXPECT_EQ(fontSet.lineSpacing, 10);
    EXPECT_EQ(fontSet.bodyFontSet, kFontIdDefaultBody);
    EXPECT_EQ(fontSet.rubyFontSet, kFontIdDefaultRuby);
    // Changed first, so that the last check shows Set putting the default face back.
    fontSet.bodyFace = "other";
    const GLibGUID id(1, 1, 1, {1, 1, 1, 1, 1, 1, 1, 1});
    fontSet.Set(id, id, 24, 6);
    EXPECT_EQ(fontSet.bodyFontSet, id);
    EXPECT_EQ(fontSet.fixedPitch, 24);
    EXPECT_EQ(fontSet.lineSpacing, 6);
    EXPECT_EQ(fontSet.bodyFace, kDefaultFontFace);
}

}  // namespace
