// Typesetting on the fixed-metric synthetic fonts: kana and kanji advance 16, letters 8,
// ruby characters 10; a line is 16 high and the default line spacing is 10.
#include <gtest/gtest.h>

#include "text_sprite_fixture.h"

namespace {

using text_test::Sjis;

class TextLayoutTest : public text_test::TextSpriteFixture {
protected:
    static std::vector<int32_t> Lefts(const std::vector<GRect>& cells) {
        std::vector<int32_t> lefts;
        for (const GRect& cell : cells) lefts.push_back(cell.left);
        return lefts;
    }
};

TEST_F(TextLayoutTest, LinesBreakByWidthUnderTheLineBreakRules) {
    const struct {
        const char* name;
        const char* text;
        int32_t width;
        std::vector<std::string> lines;
    } cases[] = {
        {"six of 16 fit in 100", "ああああああああああああああああああああ", 100,
         {"ああああああ", "ああああああ", "ああああああ", "ああ"}},
        {"a line exactly as wide as the area does not fit", "ああああああああああああ", 96,
         {"あああああ", "あああああ", "ああ"}},
        {"a closing mark never begins a line", "あいうえおか。きく", 100, {"あいうえお", "か。きく"}},
        {"nor a closing bracket", "あいうえおか」き", 100, {"あいうえお", "か」き"}},
        {"an opening bracket never ends a line", "あいうえお「かき", 100, {"あいうえお", "「かき"}},
        {"a ruby base run is never split", "あいうえお<漢字=かんじ>", 100, {"あいうえお", "漢字"}},
        {"a run that fits no line wraps by character", "「「「「「「「「", 100, {"「「「「「「", "「「"}},
        {"and then the whole text does", "あいうえおか。\n「「「「「「「「", 100,
         {"あいうえおか", "。", "「「「「「「", "「「"}},
        {"line breaks start lines", "a\n\nb", 100, {"a", "", "b"}},
        {"letters break anywhere", "abcdefghijklm", 100, {"abcdefghijkl", "m"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ref_ptr<GLibTextSprite> sprite = MakeSprite(c.width, 200);
        ASSERT_EQ(Add(*sprite, c.text), kGOk);
        ASSERT_EQ(sprite->Layout(), kGOk);
        EXPECT_EQ(LineTexts(*sprite), c.lines);
        EXPECT_FALSE(sprite->IsOverflowed());
    }
}

TEST_F(TextLayoutTest, WrappedLinesAreJustified) {
    const struct {
        const char* name;
        const char* text;
        bool justify;
        std::vector<int32_t> lefts;
    } cases[] = {
        // 5 glyphs in 87 pixels: a slack of 7 over the gaps, the first two a pixel wider.
        {"a wrapped line", "あいうえおかき", true, {0, 18, 36, 53, 70, 0, 16}},
        {"justification off", "あいうえおかき", false, {0, 16, 32, 48, 64, 0, 16}},
        // After a line break, the break record is the line's first record: the first
        // character moves by one share too, and the last ends on the edge.
        {"after a line break", "あ\nいうえおかき", true, {0, 2, 20, 37, 54, 71, 0}},
        {"the last line stays", "あいう", true, {0, 16, 32}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ref_ptr<GLibTextSprite> sprite = MakeSprite(87, 200);
        sprite->SetJustify(c.justify);
        ASSERT_EQ(Add(*sprite, c.text), kGOk);
        ASSERT_EQ(sprite->Layout(), kGOk);
        EXPECT_EQ(Lefts(Cells(*sprite)), c.lefts);
    }
}

TEST_F(TextLayoutTest, RubyIsCentredAboveItsBase) {
    const struct {
        const char* name;
        const char* text;
        int32_t width;
        std::vector<GRect> ruby;
    } cases[] = {
        // Ruby of 10-pixel characters, baseline on the top of the line box (top margin 10,
        // ruby ascent 7).
        {"narrower than its base", "<漢字=かん>", 200, {{6, 3, 16, 13}, {16, 3, 26, 13}}},
        {"wider than its base", "<漢=かんじ>", 200, {{-7, 3, 3, 13}, {3, 3, 13, 13}, {13, 3, 23, 13}}},
        {"on the second line", "あいうえおか<漢=かん>", 100, {{-2, 29, 8, 39}, {8, 29, 18, 39}}},
        {"over a justified base", "あいうえ<お=かな>かき", 87, {{68, 3, 78, 13}, {78, 3, 88, 13}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ref_ptr<GLibTextSprite> sprite = MakeSprite(c.width, 200);
        sprite->SetMargin(0, 10, 0, 0);
        ASSERT_EQ(Add(*sprite, c.text), kGOk);
        ASSERT_EQ(sprite->Layout(), kGOk);
        EXPECT_EQ(Cells(*sprite, true), c.ruby);
    }
}

TEST_F(TextLayoutTest, LinesPastTheAreaOverflowAndAutoHeightGrowsTheSprite) {
    // Lines at y 0, 26 and 52, each 16 high, in an area 50 high: the third does not fit.
    for (const bool autoHeight : {false, true}) {
        SCOPED_TRACE(autoHeight ? "auto height" : "fixed height");
        ref_ptr<GLibTextSprite> sprite = MakeSprite(100, 50);
        sprite->SetAutoSize(false, autoHeight);
        ASSERT_EQ(Add(*sprite, "ああああああああああああああ"), kGOk);
        ASSERT_EQ(sprite->Layout(), kGOk);
        EXPECT_TRUE(sprite->IsOverflowed());
        EXPECT_EQ(sprite->GetShownCount(), 12);
        EXPECT_EQ(sprite->GetGlyphCount(), 14);
        EXPECT_EQ(sprite->GetTextHeight(), 68);
        EXPECT_EQ(sprite->GetSize(), (GSize{100, autoHeight ? 68 : 50}));
        EXPECT_EQ(Cells(*sprite).back(), (GRect{16, 52, 32, 68}));
    }
}

TEST_F(TextLayoutTest, AutoWidthBreaksOnlyAtLineBreaks) {
    ref_ptr<GLibTextSprite> sprite = MakeSprite(0, 0);
    sprite->SetMargin(2, 3, 4, 5);
    sprite->SetAutoSize(true, true);
    ASSERT_EQ(Add(*sprite, "ああああああああああ\nあ"), kGOk);
    ASSERT_EQ(sprite->Layout(), kGOk);
    EXPECT_EQ(LineTexts(*sprite), (std::vector<std::string>{"ああああああああああ", "あ"}));
    EXPECT_EQ(sprite->GetSize(), (GSize{160 + 6, 42 + 8}));
    EXPECT_EQ(sprite->GetTextWidth(), 166);
    EXPECT_EQ(Cells(*sprite).back(), (GRect{2, 29, 18, 45}));
}

TEST_F(TextLayoutTest, ALineOfOnlyALineBreakTakesNoRoom) {
    ref_ptr<GLibTextSprite> sprite = MakeSprite(100, 100);
    ASSERT_EQ(Add(*sprite, "a\n\nb"), kGOk);
    ASSERT_EQ(sprite->Layout(), kGOk);
    EXPECT_EQ(Cells(*sprite), (std::vector<GRect>{{0, 0, 8, 16}, {0, 26, 8, 42}}));
}

TEST_F(TextLayoutTest, TheCaretFollowsTheLastGlyph) {
    const struct {
        const char* name;
        int32_t left, right;  // margins; the sprite is 104 wide, its top margin 10
        const char* text;
        GPoint caret;
    } cases[] = {
        // x is the pen position on the line: the left margin is not added.
        {"after the last glyph", 4, 0, "あい", {32, 10}},
        {"at the next line when one more would not fit", 4, 0, "ああああああ", {4, 10 + 16 + 10}},
        {"at the start of a last line holding only a line break", 4, 0, "あ\n", {4, 10 + 26}},
        // A ruby text closing the text is the last record: the caret stands at its top
        // (the top margin less the ruby ascent of 7), on whichever line it is.
        {"at the top of a ruby text at the end", 4, 0, "<あ=かな>", {16, 10 - 7}},
        {"at the top of a ruby text on the next line", 4, 0, "ああああああ<あ=かな>", {16, 10 - 7 + 16 + 10}},
        // The next line begins where one more glyph would pass the area less the right
        // margin: 80 pixels of area, 64 of glyphs, 16 more reach past 60.
        {"the right margin counts twice", 4, 20, "ああああ", {4, 10 + 16 + 10}},
        {"short of the right margin", 4, 20, "ああ", {32, 10}},
        {"without margins", 0, 0, "あああ", {48, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ref_ptr<GLibTextSprite> sprite = MakeSprite(104, 200);
        sprite->SetMargin(c.left, 10, c.right, 0);
        ASSERT_EQ(Add(*sprite, c.text), kGOk);
        ASSERT_EQ(sprite->Layout(), kGOk);
        EXPECT_EQ(*sprite->GetCaretPos(), c.caret);
    }
}

TEST_F(TextLayoutTest, ATextAreaWithoutWidthShowsNothingAndSaysSoAtEachLayout) {
    ref_ptr<GLibTextSprite> sprite = MakeSprite(0, 50);
    ASSERT_EQ(root->AddChild(sprite.Get(), 0), kGOk);
    ASSERT_EQ(Add(*sprite, "あい"), kGOk);
    Frame();
    Frame();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(SjisToUtf8(reports[0]).value(), "テキストスプライトの幅が設定されていません");
    for (const TextGlyph& glyph : sprite->GetGlyphs()) {
        EXPECT_FALSE(glyph.laidOut);
        EXPECT_FALSE(glyph.sprite->IsVisible());
    }
    EXPECT_EQ(sprite->Layout(), kGFail);
    EXPECT_EQ(reports.size(), 2u);
    // Once it has a width the text appears.
    sprite->SetSize(100, 50);
    Frame();
    EXPECT_TRUE(sprite->GetGlyphs()[0].sprite->IsVisible());
}

}  // namespace
