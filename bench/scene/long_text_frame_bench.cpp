// A page far longer than any window shows: the message page repeated to 20,100 characters
// in a 700 × 400 text area (most of it overflowing below), typing itself at the game's
// usual speed. Frames of 16 ms while it types, from its first characters on, and frames
// once every character is shown. Aim: both cost about what a one-page text costs, however
// long the page.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/message_page.h"
#include "bench/setup_status.h"
#include "kernels/kernel_library.h"
#include "runtime/glib_root_job.h"
#include "scene/sprites/glib_sprite_box.h"
#include "scene/text/glib_text_sprite.h"

namespace {

constexpr int kPages = 67;

struct LongPage : bench_text::MessageStage {
    LongPage() {
        RegisterAdditionalKernels();
        setup.Check(root->InitDrawTarget(GSize{800, 600}));
        // A window's backdrop under the text.
        backdrop->SetSize(800, 600);
        setup.Check(backdrop->SetColor(0xFF202040u));
        (void)root->AddChild(backdrop.Get(), 0);  // infallible
        for (int i = 0; i < kPages; ++i) text += bench_text::PageText();
        sprite = bench_text::NewMessageText();
        (void)root->AddChild(sprite.Get(), 1);  // infallible
        setup.Check(Fill());
    }
    [[nodiscard]] GResult Fill() {
        const GResult filled = bench_text::ReplaceText(*sprite, text);
        Frame(0);
        Frame(16);
        return filled;
    }

    ref_ptr<GLibSpriteBox> backdrop{new GLibSpriteBox};
    ref_ptr<GLibTextSprite> sprite;
    std::string text;
};

int32_t BodyCount(const GLibTextSprite& sprite) {
    int32_t count = 0;
    for (const TextGlyph& glyph : sprite.GetGlyphs()) count += glyph.IsBody();
    return count;
}

// The first 500 frames (8 s of typing, some 250 characters); then the page starts again.
void BM_LongPageTypingFrame(benchmark::State& state) {
    LongPage page;
    if (page.setup.Failed(state)) return;
    int frames = 0;
    for (auto _ : state) {
        page.Frame(16);
        if (++frames == 500) {
            state.PauseTiming();
            page.setup.Check(page.Fill());
            frames = 0;
            state.ResumeTiming();
            if (page.setup.Failed(state)) break;
        }
    }
    state.counters["characters"] = double(BodyCount(*page.sprite));
}
BENCHMARK(BM_LongPageTypingFrame)->Unit(benchmark::kMicrosecond);

// Every character shown; a frame with nothing changed, and one with the whole screen redrawn
// (the backdrop changed under the text).
void BM_LongPageStillFrame(benchmark::State& state) {
    LongPage page;
    if (page.setup.Failed(state)) return;
    page.sprite->ShowAll();
    for (int i = 0; i < 4; ++i) page.Frame(16);
    const bool redraw = state.range(0) != 0;
    for (auto _ : state) {
        if (redraw) page.backdrop->Invalidate();
        page.Frame(16);
    }
    state.counters["still"] = page.sprite->IsStill() ? 1 : 0;
}
BENCHMARK(BM_LongPageStillFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
