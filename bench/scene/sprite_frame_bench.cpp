// Frames of the root job over real sprites on an 800 x 600 target: a page of 1,000 glyph
// image sprites under one text sprite, still (composition only), scrolling (every sprite
// composed, dirtied and redrawn), and over a full-screen background with the whole screen
// dirty. "allocs/frame" counts heap allocations made during the timed frames.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/allocation_counter.h"
#include "bench/setup_status.h"
#include "foundation/class_guids.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"
#include "imaging/glib_bg.h"
#include "kernels/kernel_library.h"
#include "runtime/glib_draw_target_2d.h"
#include "runtime/glib_root_job.h"
#include "scene/sprites/glib_sprite_bg.h"

namespace {

constexpr int kColumns = 40;
constexpr int kPitch = 20;

ref_ptr<IGBg> Image(int32_t width, int32_t height, uint8_t alpha, uint32_t colour, SetupStatus& setup) {
    ref_ptr<IGBg> image(new GLibBg);
    setup.Check(image->Create(width, height, alpha, 0));
    if (!image->GetBits()) return image;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) image->GetLines()[y][x] = colour ^ uint32_t(x * 0x01000000);
    return image;
}

// The manager, a root with an 800 x 600 target, an optional background and a text sprite
// holding the glyphs: 16 x 16 images with alpha, 40 to a line.
struct Page {
    Page(int glyphs, bool background) : root(new GLibRootJob), text(new GLibSprite) {
        RegisterAdditionalKernels();
        (void)GetInterfaceMng()->RegisterFactory(kClassGLibBg, new GLibFactory<GLibBg>);  // infallible
        (void)GetInterfaceMng()->RegisterFactory(kClassGLibDrawTarget2D, new GLibFactory<GLibDrawTarget2D>);  // infallible
        setup.Check(root->InitDrawTarget(GSize{800, 600}));
        if (background) {
            backdrop = ref_ptr<GLibSpriteBg>(new GLibSpriteBg);
            picture = Image(800, 600, 0, 0xFF336699, setup);
            setup.Check(backdrop->SetImage(picture.Get()));
            (void)root->AddChild(backdrop.Get(), 0);  // infallible
        }
        glyph = Image(16, 16, 1, 0x80FFFFFF, setup);
        text->SetPos(0, 50);
        (void)root->AddChild(text.Get(), 1);  // infallible
        for (int i = 0; i < glyphs; ++i) {
            ref_ptr<GLibSpriteBg> sprite(new GLibSpriteBg);
            setup.Check(sprite->SetImage(glyph.Get()));
            sprite->SetPos(float(i % kColumns * kPitch), float(i / kColumns * kPitch));
            (void)text->AddChild(sprite.Get(), i);  // infallible
            glyphs_.push_back(sprite);
        }
        (void)root->UpdateFrame();  // infallible
        (void)root->UpdateFrame();  // infallible
    }

    SetupStatus setup;
    GLibInterfaceMng manager;
    ref_ptr<GLibRootJob> root;
    ref_ptr<GLibSprite> text;
    ref_ptr<GLibSpriteBg> backdrop;
    ref_ptr<IGBg> picture;
    ref_ptr<IGBg> glyph;
    std::vector<ref_ptr<GLibSpriteBg>> glyphs_;
};

template <class Step>
void Frames(benchmark::State& state, Page& page, Step step) {
    if (page.setup.Failed(state)) return;
    const long before = AllocationCount();
    for (auto _ : state) {
        step();
        (void)page.root->UpdateFrame();  // infallible
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(double(AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["sprites"] = double(page.glyphs_.size());
}

void BM_GlyphPageStill(benchmark::State& state) {
    Page page(int(state.range(0)), false);
    Frames(state, page, [] {});
}

void BM_GlyphPageScrolling(benchmark::State& state) {
    Page page(int(state.range(0)), false);
    float y = 50;
    Frames(state, page, [&] {
        y = y == 50 ? 51 : 50;
        page.text->SetPos(0, y);
    });
}

void BM_WholeScreenDirty(benchmark::State& state) {
    Page page(int(state.range(0)), true);
    Frames(state, page, [&] { page.backdrop->Invalidate(); });
}

BENCHMARK(BM_GlyphPageStill)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GlyphPageScrolling)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeScreenDirty)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
