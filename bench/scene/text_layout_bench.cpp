// A full message page of the default face: 300 characters with ruby and closing marks in a
// 700 × 400 text area, 24-pixel body and 12-pixel ruby fonts. Appending the page (records,
// metrics from the glyph cache, glyph sprites), laying it out (aim: under 2 ms), and one
// frame of its reveal at the game's usual speed (reveal, glyph sprites, composition and
// drawing into an 800 × 600 target).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/message_page.h"
#include "bench/setup_status.h"
#include "kernels/kernel_library.h"
#include "runtime/glib_root_job.h"
#include "scene/text/glib_text_sprite.h"

namespace {

using bench_text::PageText;

// The services a text sprite needs, and one attached to a root job as a message window's.
struct Page : bench_text::MessageStage {
    Page() {
        RegisterAdditionalKernels();
        setup.Check(root->InitDrawTarget(GSize{800, 600}));
        sprite = bench_text::NewMessageText();
        (void)root->AddChild(sprite.Get(), 0);  // infallible
        setup.Check(Fill());
    }
    [[nodiscard]] GResult Fill() { return bench_text::ReplaceText(*sprite, text); }

    ref_ptr<GLibTextSprite> sprite;
    std::string text = PageText();
};

int32_t BodyCount(const GLibTextSprite& sprite) {
    int32_t count = 0;
    for (const TextGlyph& glyph : sprite.GetGlyphs()) count += glyph.IsBody();
    return count;
}

// With the page's glyphs in the glyph cache, as for every page after the first few.
void BM_AppendPage(benchmark::State& state) {
    Page page;
    if (page.setup.Failed(state)) return;
    page.Frame(0);
    page.Frame(16);
    for (auto _ : state) (void)page.Fill();  // infallible
    state.counters["characters"] = double(BodyCount(*page.sprite));
}
BENCHMARK(BM_AppendPage)->Unit(benchmark::kMicrosecond);

void BM_LayoutPage(benchmark::State& state) {
    Page page;
    if (page.setup.Failed(state)) return;
    for (auto _ : state) (void)page.sprite->Layout();  // infallible
    state.counters["characters"] = double(BodyCount(*page.sprite));
    state.counters["lines"] = double(page.sprite->GetLines().size());
}
BENCHMARK(BM_LayoutPage)->Unit(benchmark::kMicrosecond);

// Frames of 16 ms while the page types itself; a page fully shown starts again.
void BM_RevealFrame(benchmark::State& state) {
    Page page;
    if (page.setup.Failed(state)) return;
    page.Frame(0);
    page.Frame(16);
    int64_t pages = 0;
    for (auto _ : state) {
        page.Frame(16);
        if (page.sprite->IsAllShown()) {
            state.PauseTiming();
            page.setup.Check(page.Fill());
            page.Frame(16);
            ++pages;
            state.ResumeTiming();
            if (page.setup.Failed(state)) break;
        }
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_RevealFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
