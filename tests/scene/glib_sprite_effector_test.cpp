// The sprite effector: its own draw list over the layer below, freezing, its plug-in's
// flags and the end of an effect, drawn through the root job into a small target.
#include <gtest/gtest.h>

#include "runtime/glib_multi_rects.h"
#include "scene/sprites/glib_sprite_effector.h"
#include "scene_fixture.h"

namespace {

using scene_test::SceneFixture;

// An effector plug-in with chosen flags that copies the layer below, counts its calls and
// answers Update as told.
class CountingPlugin : public GLibUnknown<IGEffectorPlugin> {
public:
    explicit CountingPlugin(int32_t flags) : flags(flags) {}
    int32_t GetFlags() override { return flags; }
    void OnAttach(GLibSpriteEffector*) override { ++attached; }
    void OnDetach() override { ++detached; }
    bool Update(IGBg*) override {
        ++updates;
        return keepGoing;
    }
    void BeginDraw(IGBg*, IGBg*) override {}
    void Draw(IGBg* dst, const GRect* rect, IGBg* source) override {
        ++draws;
        ASSERT_EQ(dst->Blt(source, 0, 0, 255, nullptr, nullptr, rect, kBgBltNormal), kGOk);
    }

    int32_t flags;
    bool keepGoing = true;
    int attached = 0, detached = 0, updates = 0, draws = 0;
};

class EffectorTest : public SceneFixture {
protected:
    EffectorTest() {
        below = Attach(new GLibSpriteBox);
        below->SetPos(4, 2);
        below->SetSize(10, 6);
        EXPECT_EQ(below->SetColor(kRedBox), kGOk);
    }
    ref_ptr<GLibSpriteEffector> ActiveEffector(IGEffectorPlugin* plugin = nullptr) {
        ref_ptr<GLibSpriteEffector> effector = Attach(new GLibSpriteEffector, 10000);
        if (plugin) effector->SetPlugin(plugin);
        effector->SetActive(true);
        return effector;
    }
    // The colour the display would present at a point.
    uint32_t Shown(int32_t x, int32_t y) { return root->GetActiveDrawTarget()->GetBg()->GetLines()[y][x] & 0xFFFFFF; }

    static constexpr uint32_t kRedBox = 0xFF0000FF, kBlueBox = 0xFFFF0000, kGreenBox = 0xFF00FF00;
    static constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00;
    ref_ptr<GLibSpriteBox> below;
};

TEST_F(EffectorTest, WithTheDefaultPlugInTheEffectorShowsTheLayerBelow) {
    ref_ptr<GLibSpriteEffector> effector = ActiveEffector();
    Frame();
    ASSERT_NE(effector->GetDrawTarget(), nullptr);
    EXPECT_EQ(root->GetActiveDrawTarget(), effector->GetDrawTarget());
    EXPECT_EQ(effector->GetSourceTarget(), root->GetDrawTarget());
    EXPECT_EQ(Shown(5, 3), kRed);
    EXPECT_EQ(Shown(20, 20), kClear);
    // A change below reaches the effector's copy through the dirty areas of the list below.
    below->SetPos(30, 20);
    Frame();
    EXPECT_EQ(Shown(5, 3), kClear);
    EXPECT_EQ(Shown(31, 21), kRed);
    // The effector's own position, alpha and visibility do not touch its layer.
    effector->SetPos(7, 7);
    effector->SetAlpha(0);
    effector->SetVisible(false);
    Frame();
    EXPECT_EQ(Shown(31, 21), kRed);
}

TEST_F(EffectorTest, SpritesAfterTheEffectorPaintOverItsLayer) {
    ref_ptr<GLibSpriteEffector> effector = ActiveEffector();
    ref_ptr<GLibSpriteBox> child = Attach(new GLibSpriteBox, 0, effector.Get());
    child->SetPos(8, 4);
    child->SetSize(2, 2);
    ASSERT_EQ(child->SetColor(kGreenBox), kGOk);
    Frame();
    EXPECT_EQ(Shown(8, 4), kGreen);
    EXPECT_EQ(Shown(5, 3), kRed);
    EXPECT_EQ(At(8, 4), kRed);  // not in the layer below
}

TEST_F(EffectorTest, AnInactiveEffectorIsAnOrdinarySpriteThatDrawsNothing) {
    ref_ptr<GLibSpriteEffector> effector = Attach(new GLibSpriteEffector, 10000);
    ref_ptr<GLibSpriteBox> child = Attach(new GLibSpriteBox, 0, effector.Get());
    child->SetPos(8, 4);
    child->SetSize(2, 2);
    ASSERT_EQ(child->SetColor(kGreenBox), kGOk);
    Frame();
    EXPECT_EQ(effector->GetFlags(), uint32_t(kJobSprite));
    EXPECT_EQ(root->GetActiveDrawTarget(), root->GetDrawTarget());
    EXPECT_EQ(At(8, 4), kGreen);
}

TEST_F(EffectorTest, FreezingRepaintsTheLayersBelowOnceMoreThenKeepsThemUntilARedraw) {
    ref_ptr<GLibSpriteEffector> effector = ActiveEffector();
    Frame();
    effector->SetFreeze(true);
    ASSERT_EQ(below->SetColor(kBlueBox), kGOk);
    Frame();  // the one more frame
    EXPECT_EQ(At(5, 3), kBlue);
    EXPECT_EQ(Shown(5, 3), kBlue);
    ASSERT_EQ(below->SetColor(kGreenBox), kGOk);
    Frame();
    Frame();
    EXPECT_EQ(At(5, 3), kBlue);
    EXPECT_EQ(Shown(5, 3), kBlue);
    effector->RequestRedraw();
    Frame();
    EXPECT_EQ(At(5, 3), kGreen);
    ASSERT_EQ(below->SetColor(kRedBox), kGOk);
    Frame();
    EXPECT_EQ(At(5, 3), kGreen);
}

TEST_F(EffectorTest, AnEffectThatEndsLeavesBeforeTheNextFrameAndTheLayerBelowIsPresentedAgain) {
    ref_ptr<CountingPlugin> plugin(new CountingPlugin(0x1001));  // paints every frame
    ref_ptr<GLibSpriteEffector> effector = ActiveEffector(plugin.Get());
    Frame();
    EXPECT_EQ(plugin->attached, 1);
    plugin->keepGoing = false;
    Frame();  // Update answers false: this frame is still drawn
    EXPECT_EQ(plugin->updates, 2);
    EXPECT_EQ(plugin->draws, 2);
    EXPECT_TRUE(effector->IsAttached());
    Frame();
    EXPECT_FALSE(effector->IsAttached());
    EXPECT_EQ(plugin->updates, 2);
    EXPECT_EQ(plugin->detached, 1);
    // What the effector showed is gone from the screen: the whole layer below is presented.
    EXPECT_EQ(root->GetActiveDrawTarget(), root->GetDrawTarget());
    EXPECT_EQ(Presented(), (std::vector<GRect>{{0, 0, kWidth, kHeight}}));
    Frame();
    EXPECT_EQ(plugin->detached, 1);
}

TEST_F(EffectorTest, FlagsAreComputedFromTheStateAndThePlugIn) {
    struct Case {
        bool active;
        int32_t pluginFlags;
        bool freeze;
        uint32_t expected;
    };
    const Case cases[] = {
        {false, 0xC001, false, kJobSprite},
        {false, 0xC001, true, kJobSprite},
        {true, 0xC001, false, 0x100009 | kJobDrawable},
        {true, 0x4000, false, 0x100009},
        {true, 0x3001, true, 0x100009 | kJobDrawable | kJobCoversLayers},
        {true, 0x0000, true, 0x100009 | kJobCoversLayers},
    };
    for (const Case& c : cases) {
        ref_ptr<GLibSpriteEffector> effector(new GLibSpriteEffector);
        effector->SetPlugin(new CountingPlugin(c.pluginFlags));
        effector->SetActive(c.active);
        effector->SetFreeze(c.freeze);
        effector->SetFlags(0);
        // Switching freeze on lets one more frame repaint below: not covered until then.
        if (c.active) {
            EXPECT_FALSE(effector->GetFlags() & kJobCoversLayers);
        }
        ASSERT_EQ(root->AddChild(effector.Get(), 1), kGOk);
        Frame();
        EXPECT_EQ(effector->GetFlags(), c.expected) << c.pluginFlags;
        ASSERT_EQ(effector->Detach(), kGOk);
        Frame();
    }
}

TEST_F(EffectorTest, ThePlugInFlagsChooseTheOwnTargetsDirtyAreas) {
    const GRect whole{0, 0, kWidth, kHeight};
    const GRect stale{0, 0, 5, 5};      // left in the own target from before
    const GRect changed{20, 3, 24, 9};  // dirty in the list below
    const GRect both{0, 0, 24, 9};
    struct Case {
        int32_t flags;
        int32_t drawCount;  // EndDraw calls since attaching
        bool withBelow;
        GRect prepared;  // the union of the own target's areas after PrepareTarget
        GRect finished;  // and after FinishTarget
    };
    const Case cases[] = {
        {0x8000, 0, false, whole, {}},       {0x8000, 1, false, {}, {}},
        {0xA000, 2, false, stale, stale},    {0x1000, 5, false, whole, {}},
        {0x3000, 5, false, whole, whole},    {0x4000, 5, true, both, {}},
        {0x6000, 5, false, stale, stale},    {0xE000, 1, true, changed, changed},
    };
    ref_ptr<GLibMultiRects> beneath(new GLibMultiRects);
    ASSERT_EQ(beneath->SetBounds(whole, {16, 32}), kGOk);
    beneath->Add(&changed);
    for (const Case& c : cases) {
        ref_ptr<GLibSpriteEffector> effector = ActiveEffector(new CountingPlugin(c.flags));
        Frame();
        IGMultiRects* own = effector->GetDrawTarget()->GetDirtyRects();
        auto area = [own] { return own->GetUnion() ? *own->GetUnion() : GRect{}; };
        // Attached anew: the draw count starts over.
        ASSERT_EQ(effector->Detach(), kGOk);
        Frame();
        ASSERT_EQ(root->AddChild(effector.Get(), 10000), kGOk);
        Frame();
        own->Clear();
        own->Add(&stale);
        for (int32_t i = 0; i < c.drawCount; ++i) effector->EndDraw();
        effector->PrepareTarget(c.withBelow ? beneath.Get() : nullptr);
        EXPECT_EQ(area(), c.prepared) << std::hex << c.flags;
        effector->FinishTarget();
        EXPECT_EQ(area(), c.finished) << std::hex << c.flags;
        ASSERT_EQ(effector->Detach(), kGOk);
        Frame();
    }
}

}  // namespace
