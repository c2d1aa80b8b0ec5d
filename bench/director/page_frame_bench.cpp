// Whole frames of a page at 800 x 600 as the director builds it: a background layer, three
// stand layers with alpha, and a text window (a translucent box under a page of shown
// text). A full page frame redraws the whole screen (as after a change of the picture
// plane, without a transition); a rule cross fade frame is one frame of the scene fader
// half-way through a rule wipe over that page. Aims: under 2 ms and under 3 ms.
#include <benchmark/benchmark.h>

#include <random>

#include "bench/message_page.h"
#include "bench/setup_status.h"
#include "director/effects/glib_sc_layer.h"
#include "imaging/glib_alpha_map.h"
#include "kernels/kernel_library.h"
#include "runtime/glib_root_job.h"
#include "scene/sprites/glib_sprite_box.h"
#include "scene/sprites/glib_sprite_effector.h"
#include "scene/text/glib_text_sprite.h"
#include "scene/transitions/ef_scene_fader_plugin.h"
#include "scene/transitions/sf_cross_fade.h"

namespace {

constexpr int32_t kWidth = 800, kHeight = 600;

ref_ptr<IGBg> Noise(int32_t width, int32_t height, uint32_t seed, SetupStatus& setup) {
    std::mt19937 random(seed);
    ref_ptr<IGBg> image(new GLibBg);
    setup.Check(image->Create(width, height, 0, 0));
    if (!image->GetBits()) return image;
    for (int32_t i = 0; i < width * height; ++i) image->GetBits()[i] = uint32_t(random()) | 0xFF000000u;
    return image;
}

// A figure: an opaque ellipse with a soft edge on a transparent picture.
ref_ptr<IGBg> Figure(uint32_t colour, SetupStatus& setup) {
    constexpr int32_t w = 300, h = 560;
    ref_ptr<IGBg> image(new GLibBg);
    setup.Check(image->Create(w, h, 1, 0));
    if (!image->GetBits()) return image;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const float dx = (x - w / 2) / float(w / 2), dy = (y - h / 2) / float(h / 2);
            const float d = dx * dx + dy * dy;
            const uint32_t alpha = d >= 1.0f ? 0 : d > 0.8f ? uint32_t((1.0f - d) * 5.0f * 255.0f) : 255;
            image->GetLines()[y][x] = (alpha << 24) | (colour & 0xFFFFFF);
        }
    }
    return image;
}

ref_ptr<GLibScLayer> PictureLayer(IGBg* picture, float x, float y, SetupStatus& setup) {
    ref_ptr<GLibSpriteBg> sprite(new GLibSpriteBg);
    setup.Check(sprite->SetImage(picture));
    sprite->SetPos(x, y);
    ref_ptr<GLibScLayer> layer(new GLibScLayer);
    setup.Check(layer->SetContent(sprite.Get(), 0));
    return layer;
}

// The page under the root job, its text fully shown.
struct PageScene : bench_text::MessageStage {
    PageScene() {
        RegisterAdditionalKernels();
        (void)GetInterfaceMng()->RegisterFactory(kClassGLibAlphaMap, new GLibFactory<GLibAlphaMap>);  // infallible
        setup.Check(root->InitDrawTarget(GSize{kWidth, kHeight}));
        background = Noise(kWidth, kHeight, 1, setup);
        backgroundLayer = PictureLayer(background.Get(), 0, 0, setup);
        (void)root->AddChild(backgroundLayer.Get(), 0);  // infallible
        const uint32_t colours[] = {0xFFC08040u, 0xFF4080C0u, 0xFF80C040u};
        for (int i = 0; i < 3; ++i) {
            figures[i] = Figure(colours[i], setup);
            (void)root->AddChild(PictureLayer(figures[i].Get(), 40.0f + 230.0f * float(i), 40.0f, setup).Get(), 1 + i);  // infallible
        }
        ref_ptr<GLibSpriteBox> box(new GLibSpriteBox);
        box->SetPos(30, 140);
        box->SetSize(740, 420);
        setup.Check(box->SetColor(0x80000000u));
        (void)root->AddChild(box.Get(), 100);  // infallible
        text = ref_ptr<GLibTextSprite>(new GLibTextSprite);
        text->SetPos(50, 150);
        text->SetSize(700, 400);
        text->StoreDefaultAttrib();
        setup.Check(text->AddText(bench_text::PageText().c_str()));
        text->ShowAll();
        (void)root->AddChild(text.Get(), 101);  // infallible
        for (int i = 0; i < 4; ++i) Frame(16);
    }

    ref_ptr<IGBg> background;
    ref_ptr<GLibScLayer> backgroundLayer;
    ref_ptr<IGBg> figures[3];
    ref_ptr<GLibTextSprite> text;
};

void BM_FullPageFrame(benchmark::State& state) {
    PageScene page;
    if (page.setup.Failed(state)) return;
    GLibSprite* background = page.backgroundLayer->GetContent();
    for (auto _ : state) {
        // The background redrawn: everything on the screen is painted again.
        background->Invalidate();
        page.Frame(16);
    }
}
BENCHMARK(BM_FullPageFrame)->Unit(benchmark::kMicrosecond);

// A wipe along a left-to-right rule, long enough never to end while measured, timed from
// its middle; the fader's capture and first frames are set up before the timing.
void BM_RuleCrossFadeFrame(benchmark::State& state) {
    PageScene page;
    if (page.setup.Failed(state)) return;
    ref_ptr<IGBg> rule(new GLibBg);
    page.setup.Check(rule->Create(kWidth, kHeight, 0, 0));
    if (page.setup.Failed(state)) return;
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x)
            rule->GetLines()[y][x] = 0xFF000000u | uint32_t(x * 255 / (kWidth - 1)) * 0x010101u;
    ref_ptr<EfSceneFaderPlugin> fader(new EfSceneFaderPlugin);
    ref_ptr<GLibSpriteEffector> effector(new GLibSpriteEffector);
    effector->SetPlugin(fader.Get());
    (void)page.root->AddChild(effector.Get(), 10000);  // infallible
    page.Frame(16);  // the capture
    page.backgroundLayer->GetContent()->SetPos(-40, 0);  // a new scene below
    constexpr int32_t kDuration = 1000000;
    fader->SetFader(new SfCrossFade(rule.Get(), 32, false, nullptr, 0), kDuration);
    for (int i = 0; i < 4; ++i) page.Frame(16);
    page.Frame(kDuration / 2);
    for (auto _ : state) page.Frame(16);
    state.counters["running"] = effector->IsAttached() ? 1 : 0;
}
BENCHMARK(BM_RuleCrossFadeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
