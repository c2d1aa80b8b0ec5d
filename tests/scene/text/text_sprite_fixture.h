#pragma once
// Text sprites on the synthetic fonts of the test platform: the default body set is a
// 16-pixel font (a double-byte character advances 16, a single byte 8; ascent 12) and the
// default ruby set a 10-pixel one (advances 10 and 5; ascent 7), both drawn white. The
// font maker is the service the text sprite asks for; the game's clock follows the test
// clock, and a root job draws into a small target whose pixels the tests read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/error_report.h"
#include "foundation/sjis.h"
#include "kernels/kernel_library.h"
#include "runtime/glib_counter.h"
#include "runtime/glib_draw_target_2d.h"
#include "runtime/glib_root_job.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/text/glib_text_sprite.h"
#include "text_fixture.h"

namespace text_test {

// The test source's UTF-8 as the engine's Shift-JIS.
inline std::string Sjis(const char* utf8) { return Utf8ToSjis(utf8).value(); }

// A character code as UTF-8, for messages and expectations.
inline std::string Utf8Of(uint32_t code) {
    std::string sjis;
    if (code > 0xFF) sjis += char(code >> 8);
    sjis += char(code & 0xFF);
    return SjisToUtf8(sjis).value_or("?");
}

class TextSpriteFixture : public TextFixture {
protected:
    static constexpr int32_t kTargetWidth = 96;
    static constexpr int32_t kTargetHeight = 48;

    TextSpriteFixture() {
        RegisterAdditionalKernels();
        EXPECT_EQ(GetInterfaceMng()->RegisterFactory(kClassGLibSpriteBg, new GLibFactory<GLibSpriteBg>), kGOk);
        EXPECT_EQ(GetInterfaceMng()->RegisterFactory(kClassGLibDrawTarget2D, new GLibFactory<GLibDrawTarget2D>), kGOk);
        EXPECT_EQ(GetInterfaceMng()->RegisterInstance(kInstanceCounter, counter.Get()), kGOk);
        EXPECT_EQ(GetInterfaceMng()->RegisterInstance(kInstanceFontMakerForText, maker.Get()), kGOk);
        counter->Tick();
        FontStyle white;
        white.mode = FontStyle::kBody;
        white.body = {{255, 255, 255, 255}, {255, 255, 255, 255}};
        EXPECT_EQ(maker->RegisterFont(&kFontIdDefaultBody, body.Get(), &white), kGOk);
        EXPECT_EQ(maker->RegisterFont(&kFontIdDefaultRuby, ruby.Get(), &white), kGOk);
        SetMessageBoxHandler([this](const std::string& text, const std::string&, MessageBoxKind) {
            reports.push_back(text);
            return true;
        });
        EXPECT_EQ(root->InitDrawTarget(GSize{kTargetWidth, kTargetHeight}), kGOk);
    }
    ~TextSpriteFixture() override {
        (void)root->DetachAllChildren();  // teardown
        SetMessageBoxHandler(nullptr);
    }

    // A text sprite of that size (margins 0), not attached.
    static ref_ptr<GLibTextSprite> MakeSprite(int32_t width, int32_t height) {
        ref_ptr<GLibTextSprite> sprite(new GLibTextSprite);
        sprite->SetSize(width, height);
        return sprite;
    }
    // Appends UTF-8 text with its tags.
    [[nodiscard]] static GResult Add(GLibTextSprite& sprite, const char* utf8) { return sprite.AddText(Sjis(utf8).c_str()); }

    // The body glyphs of each line, as UTF-8 text.
    static std::vector<std::string> LineTexts(const GLibTextSprite& sprite) {
        std::vector<std::string> texts;
        for (const TextLine& line : sprite.GetLines()) {
            std::string text;
            for (size_t i = line.first; i <= line.last; ++i) {
                const TextGlyph& glyph = sprite.GetGlyphs()[i];
                if (glyph.IsBody()) text += Utf8Of(glyph.code);
            }
            texts.push_back(text);
        }
        return texts;
    }
    // The cells of the glyphs that are (or are not) ruby, in text order.
    static std::vector<GRect> Cells(const GLibTextSprite& sprite, bool ruby = false) {
        std::vector<GRect> cells;
        for (const TextGlyph& glyph : sprite.GetGlyphs()) {
            if (!glyph.Has(kGlyphLineBreak) && glyph.Has(kGlyphRuby) == ruby) cells.push_back(glyph.cell);
        }
        return cells;
    }

    // One frame, ms after the previous one by the game's clock.
    void Frame(uint32_t ms = 0) {
        platform_.clock.Advance(ms);
        counter->Tick();
        ASSERT_EQ(root->UpdateFrame(), kGOk);
    }
    uint32_t At(int32_t x, int32_t y) { return root->GetDrawTarget()->GetBg()->GetLines()[y][x] & 0xFFFFFF; }

    ref_ptr<GLibCounter> counter{new GLibCounter};
    ref_ptr<GLibFontMaker> maker{new GLibFontMaker};
    ref_ptr<GLibFont> body = MakeFont(16, 1);
    ref_ptr<GLibFont> ruby = MakeFont(10, 1);
    ref_ptr<GLibRootJob> root{new GLibRootJob};
    std::vector<std::string> reports;
};

}  // namespace text_test
