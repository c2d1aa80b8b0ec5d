#pragma once
// A full message page of the default face, and what a text sprite needs to show it: the
// program's classes, the game's counter and a font maker with the default 24-pixel body
// and 12-pixel ruby fonts in the usual message style. For the benchmarks of text and of
// whole page frames.
#include <string>

#include "bench/setup_status.h"
#include "foundation/class_guids.h"
#include "foundation/foundation_classes.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/program_classes.h"
#include "foundation/sjis.h"
#include "imaging/glib_bg.h"
#include "runtime/glib_counter.h"
#include "runtime/glib_draw_target_2d.h"
#include "runtime/glib_root_job.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/text/glib_font.h"
#include "scene/text/glib_font_maker.h"
#include "scene/text/glib_text_sprite.h"

namespace bench_text {

// 300 characters (ruby aside): six sentences of 44 with ruby over some words, brackets and
// closing marks, and one of 36 kana.
inline std::string PageText() {
    const std::string sentence = *Utf8ToSjis(
        "「<今日=きょう>は<朝=あさ>から<雨=あめ>が<降=ふ>っていた。」と<彼女=かのじょ>は<静=しず>かに"
        "<言=い>った。<窓=まど>の<外=そと>では、<木々=きぎ>の<葉=は>が<揺=ゆ>れている。");
    std::string text;
    for (int i = 0; i < 6; ++i) text += sentence;
    return text + *Utf8ToSjis("そして、しばらくのあいだ、わたしたちはなにもいわずにそのおとをきいていた");
}

inline void RegisterClasses(IGInterfaceMng* mng) {
    RegisterFoundationClasses(mng);
    (void)mng->RegisterFactory(kClassGLibBg, new GLibFactory<GLibBg>);  // infallible
    (void)mng->RegisterFactory(kClassGLibSpriteBg, new GLibFactory<GLibSpriteBg>);  // infallible
    (void)mng->RegisterFactory(kClassGLibDrawTarget2D, new GLibFactory<GLibDrawTarget2D>);  // infallible
}

struct Registration {
    Registration() { SetProgramClassRegistration(&RegisterClasses); }
    ~Registration() { SetProgramClassRegistration(nullptr); }
};

// White with a black outline: the usual message text.
inline FontStyle MessageStyle() {
    FontStyle style;
    style.mode = FontStyle::kBody | FontStyle::kEdge;
    style.body = {{255, 255, 255, 255}, {255, 255, 255, 255}};
    style.edgeSize = 1;
    style.edge = {{0, 0, 0, 127}, {0, 0, 0, 127}};
    return style;
}

// The manager with the program's classes, the counter and the fonts, registered; a font
// that does not open fails the set-up.
struct MessageFonts {
    explicit MessageFonts(SetupStatus& setup) {
        (void)GetInterfaceMng()->RegisterInstance(kInstanceCounter, counter.Get());  // infallible
        (void)GetInterfaceMng()->RegisterInstance(kInstanceFontMakerForText, maker.Get());  // infallible
        setup.Check(body->Create(24, nullptr, 4));
        setup.Check(ruby->Create(12, nullptr, 4));
        const FontStyle style = MessageStyle();
        setup.Check(maker->RegisterFont(&kFontIdDefaultBody, body.Get(), &style));
        setup.Check(maker->RegisterFont(&kFontIdDefaultRuby, ruby.Get(), &style));
    }

    Registration registration;
    GLibInterfaceMng manager;
    ref_ptr<GLibCounter> counter{new GLibCounter};
    ref_ptr<GLibFontMaker> maker{new GLibFontMaker};
    ref_ptr<GLibFont> body{new GLibFont};
    ref_ptr<GLibFont> ruby{new GLibFont};
};

// A root job with the message fonts, stepped by the game's counter as the player's frames are.
struct MessageStage {
    void Frame(uint32_t ms) {
        now += ms;
        (void)fonts.counter->Reset(now);  // infallible
        (void)root->UpdateFrame();  // infallible
    }

    SetupStatus setup;
    MessageFonts fonts{setup};
    ref_ptr<GLibRootJob> root{new GLibRootJob};
    uint32_t now = 0;
};

// A text sprite placed and timed as a message window's, 700 by 400 at (50, 150).
inline ref_ptr<GLibTextSprite> NewMessageText() {
    ref_ptr<GLibTextSprite> sprite(new GLibTextSprite);
    sprite->SetPos(50, 150);
    sprite->SetSize(700, 400);
    sprite->SetMargin(0, 12, 0, 0);
    sprite->SetTextSpeed(50);
    sprite->SetCharEffect(250);
    sprite->StoreDefaultAttrib();
    return sprite;
}

// Replaces the sprite's text with text: kGOk, or the first failure.
[[nodiscard]] inline GResult ReplaceText(GLibTextSprite& sprite, const std::string& text) {
    const GResult cleared = sprite.Clear();
    return GFailed(cleared) ? cleared : sprite.AddText(text.c_str());
}

}  // namespace bench_text
