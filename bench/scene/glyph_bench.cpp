// Glyphs of the default face as text shows them: the first drawing of a character (outline,
// render at four times the size, averaging, then shadow, outline and gradient body), a
// fresh page of 300 characters through the glyph cache (aim: at most twice FreeType's own
// grey rendering of the same page, measured beside it), the same page measured before it
// is drawn as a text sprite does, the plain glyphs of that page without a style, and a
// character the cache already holds (aim: under 1 µs).
#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/setup_status.h"
#include "foundation/class_guids.h"
#include "foundation/foundation_classes.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/program_classes.h"
#include "imaging/glib_bg.h"
#include "platform/font_system.h"
#include "platform/text_encoding.h"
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
    (void)mng->RegisterFactory(kClassGLibBg, new GLibFactory<GLibBg>);  // infallible
}

// The font maker makes its glyph cache through the manager, so the classes come first.
struct Registration {
    Registration() { SetProgramClassRegistration(&RegisterClasses); }
    ~Registration() { SetProgramClassRegistration(nullptr); }
};

struct Fonts {
    Fonts() {
        setup.Check(font->Create(24, nullptr, 4));
        setup.Check(maker->RegisterFont(&kPageSet, font.Get(), &style));
    }
    SetupStatus setup;
    Registration registration;
    GLibInterfaceMng manager;
    ref_ptr<GLibFont> font{new GLibFont};
    ref_ptr<GLibFontMaker> maker{new GLibFontMaker};
    FontStyle style = MessageStyle();
    std::vector<uint32_t> codes = PageCodes();
};

void BM_FirstDrawingOfAGlyph(benchmark::State& state) {
    Fonts fonts;
    if (fonts.setup.Failed(state)) return;
    size_t next = 0;
    for (auto _ : state) {
        ref_ptr<IGBg> image;
        (void)fonts.maker->RenderGlyph(fonts.codes[next], fonts.font.Get(), &fonts.style, &image, nullptr, nullptr);  // best-effort
        benchmark::DoNotOptimize(image.Get());
        next = (next + 1) % fonts.codes.size();
    }
}
BENCHMARK(BM_FirstDrawingOfAGlyph);

// A fresh page: the cache emptied (untimed), then each glyph of the page drawn; with
// measured set, each is measured first, as a text sprite lays out its page before drawing.
void FreshPage(benchmark::State& state, bool measured) {
    Fonts fonts;
    if (fonts.setup.Failed(state)) return;
    for (auto _ : state) {
        state.PauseTiming();
        (void)fonts.maker->ClearCache();  // infallible
        state.ResumeTiming();
        if (measured) {
            for (uint32_t code : fonts.codes) {
                GlyphMetrics metrics;
                (void)fonts.maker->GetFont(code, &kPageSet, nullptr, nullptr, &metrics);  // best-effort
                benchmark::DoNotOptimize(metrics);
            }
        }
        for (uint32_t code : fonts.codes) {
            ref_ptr<IGBg> image;
            (void)fonts.maker->GetFont(code, &kPageSet, &image, nullptr, nullptr);  // best-effort
            benchmark::DoNotOptimize(image.Get());
        }
    }
    state.counters["glyphs"] = double(fonts.codes.size());
}

void BM_FreshPageOf300Glyphs(benchmark::State& state) { FreshPage(state, false); }
BENCHMARK(BM_FreshPageOf300Glyphs)->Unit(benchmark::kMillisecond);

void BM_FreshPageMeasuredThenDrawn(benchmark::State& state) { FreshPage(state, true); }
BENCHMARK(BM_FreshPageMeasuredThenDrawn)->Unit(benchmark::kMillisecond);

void BM_CachedGlyph(benchmark::State& state) {
    Fonts fonts;
    if (fonts.setup.Failed(state)) return;
    for (uint32_t code : fonts.codes) {
        ref_ptr<IGBg> image;
        (void)fonts.maker->GetFont(code, &kPageSet, &image, nullptr, nullptr);  // best-effort
    }
    size_t next = 0;
    for (auto _ : state) {
        ref_ptr<IGBg> image;
        GRect cell;
        GlyphMetrics metrics;
        (void)fonts.maker->GetFont(fonts.codes[next], &kPageSet, &image, &cell, &metrics);  // best-effort
        benchmark::DoNotOptimize(image.Get());
        next = (next + 1) % fonts.codes.size();
    }
}
BENCHMARK(BM_CachedGlyph);

void BM_PlainGlyphsOfAPage(benchmark::State& state) {
    Fonts fonts;
    if (fonts.setup.Failed(state)) return;
    for (auto _ : state) {
        for (uint32_t code : fonts.codes) {
            ref_ptr<IGBuffer> coverage;
            (void)fonts.font->RenderCoverage(code, &coverage, nullptr);  // best-effort
            benchmark::DoNotOptimize(coverage.Get());
        }
    }
    state.counters["glyphs"] = double(fonts.codes.size());
}
BENCHMARK(BM_PlainGlyphsOfAPage)->Unit(benchmark::kMillisecond);

// The peer: the default face straight from FreeType, sized as the player sizes a cell
// (ascent plus descent of the Windows metrics), outlines loaded as the player loads them.
class FreetypePage {
public:
    explicit FreetypePage(int32_t cellHeight) {
        if (FT_Init_FreeType(&library_) != 0 || FT_New_Face(library_, DefaultFacePath().c_str(), 0, &face_) != 0)
            std::abort();
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
        const double units = os2 ? double(os2->usWinAscent + os2->usWinDescent) : double(face_->units_per_EM);
        FT_Set_Char_Size(face_, 0, std::lround(face_->units_per_EM * cellHeight / units * 64.0), 72, 72);
        for (uint32_t code : PageCodes()) indexes_.push_back(FT_Get_Char_Index(face_, platform::Cp932CodeToUnicode(code)));
    }
    ~FreetypePage() {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    void Render(FT_Render_Mode mode) {
        for (FT_UInt index : indexes_) {
            FT_Load_Glyph(face_, index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING);
            FT_Render_Glyph(face_->glyph, mode);
            benchmark::DoNotOptimize(face_->glyph->bitmap.buffer);
        }
    }

private:
    static std::string DefaultFacePath() {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(platform::kDefaultFontFamily));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcChar8* file = nullptr;
        std::string path;
        if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<char*>(file);
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pattern);
        return path;
    }

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    std::vector<FT_UInt> indexes_;
};

void BM_FreetypeGreyPage(benchmark::State& state) {
    FreetypePage page(24);
    for (auto _ : state) page.Render(FT_RENDER_MODE_NORMAL);
}
BENCHMARK(BM_FreetypeGreyPage)->Unit(benchmark::kMillisecond);

// What the player's look starts from: the outlines at four times the size, in black and white.
void BM_FreetypeMonoPageAtFourTimes(benchmark::State& state) {
    FreetypePage page(96);
    for (auto _ : state) page.Render(FT_RENDER_MODE_MONO);
}
BENCHMARK(BM_FreetypeMonoPageAtFourTimes)->Unit(benchmark::kMillisecond);

}  // namespace
