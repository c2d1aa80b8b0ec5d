// One frame of the root job over trees of 100, 2,000 and 10,000 jobs: clean frames, and
// frames in which the whole screen is dirty (cleared, and every sprite drawn once).
// "allocs/frame" counts heap allocations made during the timed frames.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/allocation_counter.h"
#include "bench/setup_status.h"
#include "foundation/class_guids.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"
#include "imaging/glib_bg.h"
#include "runtime/glib_draw_target_2d.h"
#include "runtime/glib_root_job.h"
#include "runtime/glib_sprite_base.h"

namespace {

// A sprite that stays where it is: composing finds no change, drawing does no pixel work.
class StillSprite : public GLibSpriteBase {
public:
    StillSprite(float x, float y) {
        SetFlags(kJobSprite | kJobDrawable);
        world_.visible = true;
        world_.x = x;
        world_.y = y;
        world_.width = 16;
        world_.height = 16;
    }
    const GLibDrawState* GetWorld() override { return &world_; }
    const GLibDrawState* GetPrevWorld() override { return &world_; }
    bool ComposeWorld(const GLibDrawState*, IGDrawTarget* target) override {
        const bool changed = world_.target != target;
        world_.target = target;
        return changed;
    }
    bool HitTest(const GPoint&) override { return false; }
    void Draw(IGBg*, const GLibDrawState&, const GRect&) override { benchmark::ClobberMemory(); }

private:
    GLibDrawState world_;
};

// The manager, a root with an 800 x 600 target, and jobs in groups of 50 under plain parents.
struct Scene {
    explicit Scene(int jobs) : root(new GLibRootJob) {
        (void)GetInterfaceMng()->RegisterFactory(kClassGLibBg, new GLibFactory<GLibBg>);  // infallible
        (void)GetInterfaceMng()->RegisterFactory(kClassGLibDrawTarget2D, new GLibFactory<GLibDrawTarget2D>);  // infallible
        setup.Check(root->InitDrawTarget(GSize{800, 600}));
        GLibJob* group = nullptr;
        for (int i = 0; i < jobs; ++i) {
            if (i % 50 == 0) {
                group = new GLibJob;
                group->SetResident();
                (void)root->AddChild(group, i);  // infallible
                continue;
            }
            auto* sprite = new StillSprite(float(i * 7 % 784), float(i * 13 % 584));
            sprite->SetResident();
            (void)group->AddChild(sprite, i);  // infallible
        }
        (void)root->UpdateFrame();  // infallible
        (void)root->UpdateFrame();  // infallible
    }
    SetupStatus setup;
    GLibInterfaceMng manager;
    ref_ptr<GLibRootJob> root;
};

void Run(benchmark::State& state, bool fullScreenDirty) {
    Scene scene(static_cast<int>(state.range(0)));
    if (scene.setup.Failed(state)) return;
    IGMultiRects* dirty = scene.root->GetDrawTarget()->GetDirtyRects();
    const long before = AllocationCount();
    for (auto _ : state) {
        if (fullScreenDirty) dirty->Add(nullptr);
        (void)scene.root->UpdateFrame();  // infallible
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(double(AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["jobs"] = double(state.range(0));
}

void BM_UpdateFrame(benchmark::State& state) { Run(state, false); }
void BM_UpdateFrameFullScreenDirty(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_UpdateFrame)->Arg(100)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateFrameFullScreenDirty)->Arg(100)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A page of n glyph sprites replaced before its first update (a page that skipping shows
// for a single frame): n attached, n detached again while their attaches are still pending,
// n new ones attached, then one frame. Linear in n when cancelling an attach is cheap.
void BM_ReplacePendingChildren(benchmark::State& state) {
    Scene scene(0);
    if (scene.setup.Failed(state)) return;
    ref_ptr<GLibJob> page(new GLibJob);
    (void)scene.root->AddChild(page.Get(), 0);  // infallible
    (void)scene.root->UpdateFrame();  // infallible
    const size_t n = size_t(state.range(0));
    std::vector<ref_ptr<GLibJob>> glyphs(n);
    for (auto _ : state) {
        for (int round = 0; round < 2; ++round) {
            for (ref_ptr<GLibJob>& glyph : glyphs)
                if (glyph) (void)glyph->Detach();  // infallible
            for (ref_ptr<GLibJob>& glyph : glyphs) {
                glyph = ref_ptr<GLibJob>(new StillSprite(0, 0));
                (void)page->AddChild(glyph.Get(), 0);  // infallible
            }
        }
        (void)scene.root->UpdateFrame();  // infallible
    }
    state.counters["children"] = double(n);
}
BENCHMARK(BM_ReplacePendingChildren)->Arg(88)->Arg(264)->Arg(792)->Unit(benchmark::kMicrosecond);

}  // namespace
