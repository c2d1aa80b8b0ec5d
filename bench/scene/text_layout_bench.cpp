// A full message page of the default face: 300 characters with ruby and closing marks in a
// 700 × 400 text area, 24-pixel body and 12-pixel ruby fonts. Appending the page (records,
// metrics from the glyph cache, glyph sprites), laying it out (aim: under 2 ms), and one
// frame of its reveal at the game's usual speed (reveal, glyph sprites, composition and
// drawing into an 800 × 600 target).
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/class_guids.h"
#include "foundation/foundation_classes.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/program_classes.h"
#include "foundation/sjis.h"
#include "imaging/glib_bg.h"
#include "kernels/kernel_library.h"
#include "runtime/glib_counter.h"
#include "runtime/glib_draw_target_2d.h"
#include "runtime/glib_root_job.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/text/glib_font.h"
#include "scene/text/glib_font_maker.h"
#include "scene/text/glib_text_sprite.h"

namespace {

// 300 characters (ruby aside): six sentences of 44 with ruby over some words, brackets and
// closing marks, and one of 36 kana.
std::string PageText() {
    const std::string sentence = *Utf8ToSjis(
        "「<今日=きょう>は<朝=あさ>から<雨=あめ>が<降=ふ>っていた。」と<彼女=かのじょ>は<静=しず>かに"
        "<言=い>った。<窓=まど>の<外=そと>では、<木々=きぎ>の<葉=は>が<揺=ゆ>れている。");
    std::string text;
    for (int i = 0; i < 6; ++i) text += sentence;
    return text + *Utf8ToSjis("そして、しばらくのあいだ、わたしたちはなにもいわずにそのおとをきいていた");
}

void RegisterClasses(IGInterfaceMng* mng) {
    RegisterFoundationClasses(mng);
    mng->RegisterFactory(kClassGLibBg, new GLibFactory<GLibBg>);
    mng->RegisterFactory(kClassGLibSpriteBg, new GLibFactory<GLibSpriteBg>);
    mng->RegisterFactory(kClassGLibDrawTarget2D, new GLibFactory<GLibDrawTarget2D>);
}

struct Registration {
    Registration() { SetProgramClassRegistration(&RegisterClasses); }
    ~Registration() { SetProgramClassRegistration(nullptr); }
};

// White with a black outline: the usual message text.
FontStyle MessageStyle() {
    FontStyle style;
    style.mode = FontStyle::kBody | FontStyle::kEdge;
    style.body = {{255, 255, 255, 255}, {255, 255, 255, 255}};
    style.edgeSize = 1;
    style.edge = {{0, 0, 0, 127}, {0, 0, 0, 127}};
    return style;
}

// The services a text sprite needs, and one attached to a root job as a message window's.
struct Page {
    Page() {
        RegisterAdditionalKernels();
        GetInterfaceMng()->RegisterInstance(kInstanceCounter, counter.Get());
        GetInterfaceMng()->RegisterInstance(kInstanceFontMakerForText, maker.Get());
        body->Create(24, nullptr, 4);
        ruby->Create(12, nullptr, 4);
        const FontStyle style = MessageStyle();
        maker->RegisterFont(&kFontIdDefaultBody, body.Get(), &style);
        maker->RegisterFont(&kFontIdDefaultRuby, ruby.Get(), &style);
        root->InitDrawTarget(GSize{800, 600});
        sprite = ref_ptr<GLibTextSprite>(new GLibTextSprite);
        sprite->SetPos(50, 150);
        sprite->SetSize(700, 400);
        sprite->SetMargin(0, 12, 0, 0);
        sprite->SetTextSpeed(50);
        sprite->SetCharEffect(250);
        sprite->StoreDefaultAttrib();
        root->AddChild(sprite.Get(), 0);
        Fill();
    }
    void Fill() {
        sprite->Clear();
        sprite->AddText(text.c_str());
    }
    void Frame(uint32_t ms) {
        now += ms;
        counter->Reset(now);
        root->UpdateFrame();
    }

    Registration registration;
    GLibInterfaceMng manager;
    ref_ptr<GLibCounter> counter{new GLibCounter};
    ref_ptr<GLibFontMaker> maker{new GLibFontMaker};
    ref_ptr<GLibFont> body{new GLibFont};
    ref_ptr<GLibFont> ruby{new GLibFont};
    ref_ptr<GLibRootJob> root{new GLibRootJob};
    ref_ptr<GLibTextSprite> sprite;
    std::string text = PageText();
    uint32_t now = 0;
};

int32_t BodyCount(const GLibTextSprite& sprite) {
    int32_t count = 0;
    for (const TextGlyph& glyph : sprite.GetGlyphs()) count += glyph.IsBody();
    return count;
}

// With the page's glyphs in the glyph cache, as for every page after the first few.
void BM_AppendPage(benchmark::State& state) {
    Page page;
    page.Frame(0);
    page.Frame(16);
    for (auto _ : state) page.Fill();
    state.counters["characters"] = double(BodyCount(*page.sprite));
}
BENCHMARK(BM_AppendPage)->Unit(benchmark::kMicrosecond);

void BM_LayoutPage(benchmark::State& state) {
    Page page;
    for (auto _ : state) page.sprite->Layout();
    state.counters["characters"] = double(BodyCount(*page.sprite));
    state.counters["lines"] = double(page.sprite->GetLines().size());
}
BENCHMARK(BM_LayoutPage)->Unit(benchmark::kMicrosecond);

// Frames of 16 ms while the page types itself; a page fully shown starts again.
void BM_RevealFrame(benchmark::State& state) {
    Page page;
    page.Frame(0);
    page.Frame(16);
    int64_t pages = 0;
    for (auto _ : state) {
        page.Frame(16);
        if (page.sprite->IsAllShown()) {
            state.PauseTiming();
            page.Fill();
            page.Frame(16);
            ++pages;
            state.ResumeTiming();
        }
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_RevealFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
