// The text sprite: its tags and records, attributes, glyph images, the reveal at the text
// speed and what it draws.
#include "scene/text/glib_text_sprite.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "text_sprite_fixture.h"

namespace {

using text_test::Sjis;
using text_test::Utf8Of;

class GLibTextSpriteTest : public text_test::TextSpriteFixture {
protected:
    // The records of a text as "character/flags" (flags in hexadecimal), a line break as "↵".
    static std::string Records(const GLibTextSprite& sprite) {
        std::string out;
        for (const TextGlyph& glyph : sprite.GetGlyphs()) {
            if (!out.empty()) out += ' ';
            char flags[16];
            std::snprintf(flags, sizeof flags, "%X", glyph.flags);
            out += glyph.Has(kGlyphLineBreak) ? std::string("↵") : Utf8Of(glyph.code) + "/" + flags;
        }
        return out;
    }
};

TEST_F(GLibTextSpriteTest, TagsAndEscapesMakeTheRecords) {
    const struct {
        const char* text;
        GResult result;
        const char* records;
        const char* report;  // the start of the one report, or null for none
    } cases[] = {
        {"a\\<b", kGOk, "a/0 </0 b/0", nullptr},
        {"ab\\", kGFail, "", "GLibTextSprite::AddText"},
        {"x<b=c", kGFail, "x/0", "GLibTextSprite::AddText"},
        {"<漢字=かんじ>", kGOk, "漢/2300 字/1600 か/30 ん/10 じ/50", nullptr},
        {"<漢=かん>", kGOk, "漢/700 か/30 ん/50", nullptr},
        {"＜漢字＝かんじ＞", kGOk, "漢/2300 字/1600 か/30 ん/10 じ/50", nullptr},
        {"＜三本木=さ＞", kGOk, "三/2300 本/3200 木/1600 さ/70", nullptr},
        {"<a＝b>", kGOk, "a/700 b/70", nullptr},
        {"<abc>", kGOk, "", "ルビ指定が異常です"},
        {"<=よ>a", kGOk, "a/0", nullptr},
        {"a\r\nb\x01", kGOk, "a/0 ↵ b/0", nullptr},
        {"「あ」。ーっ$(!)", kGOk, "「/2000 あ/0 」/1000 。/1000 ー/1000 っ/1000 $/2000 (/2000 !/1000 )/1000", nullptr},
        // Trail bytes 0x5C (表, ソ) and 0x7C (ポ) are never escapes or classes of their own.
        {"表<#FF0000>ソ", kGOk, "表/0 ソ/0", nullptr},
        {"<表ソ=ひょう>ポ\\", kGFail, "表/2300 ソ/1600 ひ/30 ょ/10 う/50", "GLibTextSprite::AddText"},
        {"ソ\\\\表", kGOk, "ソ/0 \\/2000 表/0", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        reports.clear();
        ref_ptr<GLibTextSprite> sprite = MakeSprite(200, 100);
        EXPECT_EQ(Add(*sprite, c.text), c.result);
        EXPECT_EQ(Records(*sprite), c.records);
        if (c.report) {
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_EQ(SjisToUtf8(reports[0]).value_or("").rfind(c.report, 0), 0u) << reports[0];
        } else {
            EXPECT_TRUE(reports.empty()) << reports[0];
        }
    }
}

TEST_F(GLibTextSpriteTest, ColourTagsOverrideTheFontSetsColours) {
    const struct {
        const char* text;
        uint32_t overrides;
        RgbaColour colour;
    } cases[] = {
        {"<#FF0000>x", 3, {255, 0, 0, 255}},
        {"<#FF000080>x", 3, {255, 0, 0, 128}},
        {"＜＃00ff00＞x", 3, {0, 255, 0, 255}},
        {"<#>x", 3, {255, 255, 255, 255}},
        {"<#zz>x", 3, {255, 255, 255, 255}},
        {"<#1234567>x", 0, {}},
        {"<#123456789>x", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ref_ptr<GLibTextSprite> sprite = MakeSprite(200, 100);
        ASSERT_EQ(Add(*sprite, c.text), kGOk);
        ASSERT_EQ(sprite->GetGlyphs().size(), 1u);
        const GLibTextAttrib& attribute = *sprite->GetGlyphs()[0].attribute;
        EXPECT_EQ(attribute.overrideFlags, c.overrides);
        if (c.overrides) {
            EXPECT_EQ(attribute.bodyColours, (ColourPair{c.colour, c.colour}));
            EXPECT_EQ(attribute.rubyColours, (ColourPair{c.colour, c.colour}));
        }
    }
}

TEST_F(GLibTextSpriteTest, CharactersOfEqualAttributesShareOneAttribute) {
    ref_ptr<GLibTextSprite> sprite = MakeSprite(200, 100);
    ASSERT_EQ(Add(*sprite, "ab<漢=かん>"), kGOk);
    sprite->SetTextSpeed(50);
    ASSERT_EQ(Add(*sprite, "c"), kGOk);
    ASSERT_EQ(Add(*sprite, "<#FF0000>d"), kGOk);
    const auto& glyphs = sprite->GetGlyphs();
    ASSERT_EQ(glyphs.size(), 7u);
    for (size_t i = 1; i < 5; ++i) EXPECT_EQ(glyphs[i].attribute.Get(), glyphs[0].attribute.Get()) << i;
    EXPECT_NE(glyphs[5].attribute.Get(), glyphs[0].attribute.Get()) << "a new speed";
    EXPECT_NE(glyphs[6].attribute.Get(), glyphs[5].attribute.Get()) << "a colour";
    EXPECT_EQ(glyphs[5].attribute->speed, 50);

    // Clear returns to the stored default, and only to it.
    sprite->SetTextSpeed(0);
    sprite->StoreDefaultAttrib();
    sprite->SetTextSpeed(75);
    ASSERT_EQ(sprite->Clear(), kGOk);
    EXPECT_EQ(sprite->GetTextSpeed(), 0);
    EXPECT_TRUE(sprite->GetGlyphs().empty());
}

TEST_F(GLibTextSpriteTest, FormattedTextIsMeasuredAndPlainTextIsNotAFormat) {
    ref_ptr<GLibTextSprite> sprite = MakeSprite(200, 100);
    const std::string longWord(1200, 'w');
    ASSERT_EQ(sprite->AddTextF("%d%% %s", 5, longWord.c_str()), kGOk);
    EXPECT_EQ(sprite->GetGlyphs().size(), 3u + longWord.size());
    EXPECT_EQ(sprite->GetGlyphs()[1].code, uint32_t('%'));
    ref_ptr<GLibTextSprite> plain = MakeSprite(200, 100);
    ASSERT_EQ(Add(*plain, "100%s%n"), kGOk);
    EXPECT_EQ(plain->GetGlyphs().size(), 7u);
}

TEST_F(GLibTextSpriteTest, CharactersTheFontLacksBecomeSpaces) {
    // The synthetic fonts have no glyphs in the user-defined area (lead bytes 0xF0 … 0xF9).
    ref_ptr<GLibTextSprite> sprite = MakeSprite(200, 100);
    ASSERT_EQ(sprite->AddPlainText("\xF0\x40" "a", nullptr), kGOk);
    const TextGlyph& missing = sprite->GetGlyphs()[0];
    EXPECT_EQ(missing.code, 0x8140u);
    EXPECT_EQ(missing.writtenCode, 0xF040u);
    EXPECT_EQ(missing.metrics.advance, 16);

    // With no font set at all the character takes no room.
    ASSERT_EQ(maker->UnregisterFont(&kFontIdDefaultBody), kGOk);
    ASSERT_EQ(sprite->AddPlainText("b", nullptr), kGOk);
    EXPECT_EQ(sprite->GetGlyphs().back().metrics, GlyphMetrics{});
    ref_ptr<IGBg> image;
    EXPECT_EQ(sprite->RealizeBg(sprite->GetGlyphs().back(), &image, nullptr, nullptr), kGFail);
    ASSERT_TRUE(image);
    EXPECT_EQ(*image->GetBufferSize(), (GSize{0, 0}));
}

TEST_F(GLibTextSpriteTest, FixedPitchCentresEachGlyphOnItsCell) {
    ref_ptr<GLibTextSprite> sprite = MakeSprite(200, 100);
    TextFontSet fontSet;
    fontSet.fixedPitch = 20;
    sprite->SetFontSet(fontSet);
    ASSERT_EQ(Add(*sprite, "あa<い=う>"), kGOk);
    ASSERT_EQ(sprite->Layout(), kGOk);
    const auto& glyphs = sprite->GetGlyphs();
    EXPECT_EQ(glyphs[0].metrics.advance, 20);
    EXPECT_EQ(glyphs[0].centringShift, -2);
    EXPECT_EQ(glyphs[1].metrics.advance, 10);
    EXPECT_EQ(glyphs[1].centringShift, -1);
    EXPECT_EQ(glyphs[3].metrics.advance, 10) << "ruby keeps its own pitch";
    EXPECT_EQ(Cells(*sprite), (std::vector<GRect>{{2, 0, 22, 16}, {21, 0, 31, 16}, {32, 0, 52, 16}}));
}

struct FatalExit : std::runtime_error {
    FatalExit() : std::runtime_error("fatal") {}
};

TEST_F(GLibTextSpriteTest, MissingServicesEndTheProgram) {
    SetFatalExitHandler([](int) { throw FatalExit(); });
    // A colour of its own needs the font set itself, for body and for ruby characters.
    ref_ptr<GLibTextSprite> sprite = MakeSprite(200, 100);
    ASSERT_EQ(maker->UnregisterFont(&kFontIdDefaultRuby), kGOk);
    ASSERT_EQ(Add(*sprite, "<#FF0000>a"), kGOk);
    EXPECT_THROW(ADD_FAILURE() << "returned " << Add(*sprite, "<b=c>"), FatalExit);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(SjisToUtf8(reports[0]).value(), "GLibTextSprite::RealizeBg 定義されていないフォントセットです(2)");
    reports.clear();
    ASSERT_EQ(GetInterfaceMng()->RegisterInstance(kInstanceFontMakerForText, nullptr), kGOk);
    EXPECT_THROW(GLibTextSprite(), FatalExit);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(SjisToUtf8(reports[0]).value(), "IGFontMakerの取得に失敗しました。");
    SetFatalExitHandler(nullptr);
}

// The reveal, frame by frame: a sprite attached to the root job, the game's clock moved
// between frames.
class TextRevealTest : public GLibTextSpriteTest {
protected:
    ref_ptr<GLibTextSprite> Attached(int32_t speed, int32_t effect) {
        ref_ptr<GLibTextSprite> sprite = MakeSprite(kTargetWidth, kTargetHeight);
        sprite->SetTextSpeed(speed);
        sprite->SetCharEffect(effect);
        EXPECT_EQ(root->AddChild(sprite.Get(), 0), kGOk);
        return sprite;
    }
    // Whether each body glyph's sprite is visible, as '#' or '.', and its reveal alpha.
    static std::string Visible(const GLibTextSprite& sprite) {
        std::string out;
        for (const TextGlyph& glyph : sprite.GetGlyphs())
            if (glyph.IsBody()) out += glyph.sprite->IsVisible() ? '#' : '.';
        return out;
    }
};

TEST_F(TextRevealTest, CharactersAppearAtTheTextSpeed) {
    // Speed 50 and advances of 16: a character every 40 ms. The clock reads 0 at the first
    // frame, which starts the reveal like any other time.
    ref_ptr<GLibTextSprite> sprite = Attached(50, 0);
    ASSERT_EQ(Add(*sprite, "あいう"), kGOk);
    const struct {
        uint32_t after;
        const char* visible;
        bool allShown;
    } frames[] = {{0, "#..", false}, {20, "#..", false}, {20, "##.", false}, {39, "##.", false}, {1, "###", true}};
    for (const auto& f : frames) {
        Frame(f.after);
        EXPECT_EQ(Visible(*sprite), f.visible) << f.after;
        EXPECT_EQ(sprite->IsAllShown(), f.allShown) << f.after;
    }
    // Text appended afterwards types itself from a clock of its own.
    ASSERT_EQ(Add(*sprite, "え"), kGOk);
    Frame(1000);
    EXPECT_EQ(Visible(*sprite), "####");
    EXPECT_EQ(sprite->GetGlyphs()[3].startTime, 0u);
}

TEST_F(TextRevealTest, EachCharacterFadesInOverTheEffectTime) {
    ref_ptr<GLibTextSprite> sprite = Attached(0, 100);
    ASSERT_EQ(Add(*sprite, "あい"), kGOk);
    Frame();
    EXPECT_EQ(sprite->GetGlyphs()[0].sprite->GetRevealAlpha(), 0);
    Frame(50);
    EXPECT_EQ(sprite->GetGlyphs()[0].sprite->GetRevealAlpha(), 127);
    EXPECT_EQ(sprite->GetGlyphs()[1].sprite->GetRevealAlpha(), 127) << "speed 0: all together";
    EXPECT_FALSE(sprite->IsAllShown());
    Frame(50);
    EXPECT_TRUE(sprite->IsAllShown());
    EXPECT_EQ(sprite->GetGlyphs()[1].sprite->GetRevealAlpha(), 255);
}

TEST_F(TextRevealTest, RubyAppearsHalfwayThroughItsBase) {
    ref_ptr<GLibTextSprite> sprite = Attached(50, 0);
    ASSERT_EQ(Add(*sprite, "あ<漢字=かんじ>"), kGOk);
    Frame();
    const auto& glyphs = sprite->GetGlyphs();
    EXPECT_EQ(glyphs[1].startTime, 40u);
    EXPECT_EQ(glyphs[2].startTime, 80u);
    for (size_t r = 3; r < 6; ++r) EXPECT_EQ(glyphs[r].startTime, 60u) << r;
}

TEST_F(TextRevealTest, NothingTimedShowsAtTheFirstFrameAndShowAllEndsTheReveal) {
    ref_ptr<GLibTextSprite> none = Attached(0, 0);
    EXPECT_TRUE(none->IsAllShown()) << "no text";
    ASSERT_EQ(Add(*none, "<あい=う>"), kGOk);
    Frame();
    EXPECT_TRUE(none->IsAllShown());
    EXPECT_EQ(Visible(*none), "##");
    EXPECT_TRUE(none->GetGlyphs()[2].sprite->IsVisible());

    ref_ptr<GLibTextSprite> slow = Attached(1000, 1000);
    ASSERT_EQ(Add(*slow, "あい"), kGOk);
    Frame();
    slow->ShowAll();
    EXPECT_TRUE(slow->IsAllShown());
    Frame();
    EXPECT_EQ(Visible(*slow), "##");
    EXPECT_EQ(slow->GetGlyphs()[1].sprite->GetRevealAlpha(), 255);
}

TEST_F(TextRevealTest, GlyphsAreDrawnInTheirCellsAndLeaveWithClear) {
    // A red outline of 1 widens the glyph image by a pixel on each side; the cell stays put.
    FontStyle edged;
    edged.mode = FontStyle::kBody | FontStyle::kEdge;
    edged.body = {{255, 255, 255, 255}, {255, 255, 255, 255}};
    edged.edgeSize = 1;
    edged.edge = {{255, 0, 0, 255}, {255, 0, 0, 255}};
    ASSERT_EQ(maker->RegisterFont(&kFontIdDefaultBody, body.Get(), &edged), kGOk);
    ref_ptr<GLibTextSprite> sprite = Attached(0, 0);
    sprite->SetPos(8, 4);
    ASSERT_EQ(Add(*sprite, "あ"), kGOk);
    // The glyph sprite is made at the first frame and drawn from the second.
    Frame();
    Frame();
    // The synthetic block spans columns 2 … 13 and rows 4 … 11 of the 16 × 16 cell.
    EXPECT_EQ(At(8 + 2, 4 + 4), 0xFFFFFFu);
    EXPECT_EQ(At(8 + 13, 4 + 11), 0xFFFFFFu);
    // The outline's mask gathers its box row by row, a little below full where it ends.
    const auto red = [](uint32_t c) { return (c & 0xFFFF) == 0 && c >> 16 > 0xF0; };
    EXPECT_PRED1(red, At(8 + 1, 4 + 4));
    EXPECT_PRED1(red, At(8 + 2, 4 + 12));
    EXPECT_EQ(At(8 + 0, 4 + 4), 0u);
    EXPECT_EQ(At(8 + 2, 4 + 13), 0u);
    ASSERT_EQ(sprite->Clear(), kGOk);
    Frame();
    EXPECT_EQ(At(8 + 2, 4 + 4), 0u);
    EXPECT_EQ(At(8 + 1, 4 + 4), 0u);
    EXPECT_EQ(sprite->GetChildCount(), 0u);
    Frame();
    EXPECT_TRUE(sprite->GetLines().empty()) << "nothing laid out after Clear";
}

TEST_F(TextRevealTest, AStillTextDrawsItsCharactersItselfUntilItChanges) {
    ref_ptr<GLibTextSprite> sprite = Attached(0, 0);
    sprite->SetPos(8, 4);
    ASSERT_EQ(Add(*sprite, "あ"), kGOk);
    // The first frame makes the character sprites, the second draws them; then the text
    // is still and its character sprites leave the tree.
    Frame();
    Frame();
    EXPECT_TRUE(sprite->IsStill());
    EXPECT_EQ(sprite->GetChildCount(), 0u);
    EXPECT_EQ(At(8 + 2, 4 + 4), 0xFFFFFFu);
    Frame();
    EXPECT_EQ(At(8 + 2, 4 + 4), 0xFFFFFFu) << "drawn again where dirty";

    // Text appended brings the sprites back, and the whole text is still again.
    ASSERT_EQ(Add(*sprite, "い"), kGOk);
    EXPECT_FALSE(sprite->IsStill());
    Frame();
    Frame();
    Frame();
    EXPECT_TRUE(sprite->IsStill());
    EXPECT_EQ(At(8 + 2, 4 + 4), 0xFFFFFFu);
    EXPECT_EQ(At(8 + 16 + 2, 4 + 4), 0xFFFFFFu);

    // Moved while still: drawn at the new place only.
    sprite->SetPos(8, 20);
    Frame();
    EXPECT_EQ(At(8 + 2, 4 + 4), 0u);
    EXPECT_EQ(At(8 + 2, 20 + 4), 0xFFFFFFu);
    ASSERT_EQ(sprite->Clear(), kGOk);
    Frame();
    EXPECT_EQ(At(8 + 2, 20 + 4), 0u);
}

TEST_F(TextRevealTest, CharactersStillToComeStayOutOfTheTreeAndTheRestDrawInTextOrder) {
    // Speed 50 and advances of 16: a character every 40 ms, each fading in over 100 ms.
    // The ruby over 漢字 is due at 60 ms, before 字 at 80 ms.
    ref_ptr<GLibTextSprite> sprite = Attached(50, 100);
    ASSERT_EQ(Add(*sprite, "あ<漢字=かんじ>いうえお"), kGOk);
    // Each character in the tree is two sprites: its own and its image's.
    const struct {
        uint32_t after;
        size_t children;
    } frames[] = {{0, 0}, {16, 2}, {24, 4}, {20, 10}, {20, 12}, {20, 12}};
    for (const auto& f : frames) {
        Frame(f.after);
        EXPECT_EQ(sprite->GetChildCount(), f.children) << f.after;
    }
    // The images are drawn in text order, whenever each character came in.
    std::vector<size_t> order;
    GLibJob::ChildEnum* children = sprite->BeginChildren();
    while (GLibJob* child = sprite->NextChild(children)) {
        const auto& glyphs = sprite->GetGlyphs();
        for (size_t i = 0; i < glyphs.size(); ++i)
            if (glyphs[i].sprite && glyphs[i].sprite->GetImageSprite() == child) order.push_back(i);
    }
    sprite->EndChildren(children);
    EXPECT_EQ(order, (std::vector<size_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_FALSE(sprite->IsAllShown());
}

TEST_F(GLibTextSpriteTest, RenderTextToBgDrawsTheWholeTextInItsOwnSize) {
    ref_ptr<IGBg> image = RenderTextToBg(Sjis("あ<#FF0000>%い").c_str(), 2, kFontIdDefaultBody, kFontIdDefaultRuby);
    ASSERT_TRUE(image);
    // 16 + 8 + 16 wide and one line of 16, with margins of 2.
    EXPECT_EQ(*image->GetBufferSize(), (GSize{44, 20}));
    EXPECT_TRUE(image->HasAlpha());
    const auto at = [&](int32_t x, int32_t y) { return image->GetLines()[y][x]; };
    EXPECT_EQ(at(2 + 4, 2 + 8), 0xFFFFFFFFu) << "white あ";
    EXPECT_EQ(at(2 + 24 + 4, 2 + 8), 0xFFFF0000u) << "red い";
    EXPECT_EQ(at(0, 0), 0u);
    EXPECT_FALSE(RenderTextToBg("", 2, kFontIdDefaultBody, kFontIdDefaultRuby)) << "nothing to draw";
}

}  // namespace
