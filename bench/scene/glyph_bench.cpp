// Glyphs of the default face as text shows them: the first drawing of a character (outline,
// render at four times the size, averaging, then shadow, outline and gradient body), a
// fresh page of 300 characters through the glyph cache (aim: under 15 ms), and a character
// the cache already holds (aim: under 1 µs).
#include <benchmark/benchmark.h>

#include <vector>

#include "foundation/class_guids.h"
#include "foundation/foundation_classes.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/program_classes.h"
#include "imaging/glib_bg.h"
#include "scene/text/glib_font.h"
#include "scene/text/glib_font_maker.h"

namespace {

constexpr GLibGUID kPageSet(0x11111111, 0x2222, 0x3333, {4, 4, 4, 4, 4, 4, 4, 4});

// Hiragana, katakana, then kanji: 300 different characters of one page.
std::vector<uint32_t> PageCodes() {
    std::vector<uint32_t> codes;
    for (uint32_t code = 0x829F; code <= 0x82F1; ++code) codes.push_back(code);
    for (uint32_t code = 0x8340; code <= 0x8396; ++code)
        if (code != 0x837F) codes.push_back(code);
    for (uint32_t code = 0x889F; codes.size() < 300; ++code) codes.push_back(code);
    return codes;
}

// White to pale blue, a black outline of 1 and a shadow at (2, 2): the usual message text.
FontStyle MessageStyle() {
    FontStyle style;
    style.mode = FontStyle::kBody | FontStyle::kBodyGradient | FontStyle::kEdge | FontStyle::kShadow;
    style.body = {{255, 255, 255, 255}, {165, 170, 197, 255}};
    style.edgeSize = 1;
    style.edge = {{0, 0, 0, 127}, {0, 0, 0, 127}};
    style.shadowOffset = {2, 2};
    style.shadow = {{0, 0, 0, 100}, {0, 0, 0, 100}};
    return style;
}

void RegisterClasses(IGInterfaceMng* mng) {
    RegisterFoundationClasses(mng);
    mng->RegisterFactory(kClassGLibBg, new GLibFactory<GLibBg>);
}

// The font maker makes its glyph cache through the manager, so the classes come first.
struct Registration {
    Registration() { SetProgramClassRegistration(&RegisterClasses); }
    ~Registration() { SetProgramClassRegistration(nullptr); }
};

struct Fonts {
    Fonts() {
        font->Create(24, nullptr, 4);
        maker->RegisterFont(&kPageSet, font.Get(), &style);
    }
    Registration registration;
    GLibInterfaceMng manager;
    ref_ptr<GLibFont> font{new GLibFont};
    ref_ptr<GLibFontMaker> maker{new GLibFontMaker};
    FontStyle style = MessageStyle();
    std::vector<uint32_t> codes = PageCodes();
};

void BM_FirstDrawingOfAGlyph(benchmark::State& state) {
    Fonts fonts;
    size_t next = 0;
    for (auto _ : state) {
        ref_ptr<IGBg> image;
        fonts.maker->RenderGlyph(fonts.codes[next], fonts.font.Get(), &fonts.style, &image, nullptr, nullptr);
        benchmark::DoNotOptimize(image.Get());
        next = (next + 1) % fonts.codes.size();
    }
}
BENCHMARK(BM_FirstDrawingOfAGlyph);

void BM_FreshPageOf300Glyphs(benchmark::State& state) {
    Fonts fonts;
    for (auto _ : state) {
        state.PauseTiming();
        fonts.maker->ClearCache();
        state.ResumeTiming();
        for (uint32_t code : fonts.codes) {
            ref_ptr<IGBg> image;
            fonts.maker->GetFont(code, &kPageSet, &image, nullptr, nullptr);
            benchmark::DoNotOptimize(image.Get());
        }
    }
    state.counters["glyphs"] = double(fonts.codes.size());
}
BENCHMARK(BM_FreshPageOf300Glyphs)->Unit(benchmark::kMillisecond);

void BM_CachedGlyph(benchmark::State& state) {
    Fonts fonts;
    for (uint32_t code : fonts.codes) {
        ref_ptr<IGBg> image;
        fonts.maker->GetFont(code, &kPageSet, &image, nullptr, nullptr);
    }
    size_t next = 0;
    for (auto _ : state) {
        ref_ptr<IGBg> image;
        GRect cell;
        GlyphMetrics metrics;
        fonts.maker->GetFont(fonts.codes[next], &kPageSet, &image, &cell, &metrics);
        benchmark::DoNotOptimize(image.Get());
        next = (next + 1) % fonts.codes.size();
    }
}
BENCHMARK(BM_CachedGlyph);

}  // namespace
