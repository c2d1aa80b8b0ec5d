/*
 * Runs whole frames of a root job with test sprites and fake input devices, and checks what gets
 * composed, drawn, presented and focused. A frame updates the tree, composes the sprites, redraws
 * dirty areas layer by layer, and feeds mouse and keyboard to the sprites. The sprites record
 * their hook calls and drawn rectangles, and the tests read these together with the presented
 * areas and the pixels of the target. New sprites join the tree only with the next frame, so most
 * tests run one or two frames before the step they are about.
 */
#include "runtime/glib_root_job.h"

#include <gtest/gtest.h>

#include "imaging/ig_bg.h"
#include "runtime/focus_navigator.h"
#include "runtime/glib_mouse.h"
#include "runtime_fixture.h"

namespace {

using runtime_test::RuntimeEnvironment;
using runtime_test::TestInput;
using runtime_test::TestMouse;
using runtime_test::TestSprite;

constexpr uint32_t kUi = kJobSprite | kJobDrawable | kJobInterface;

class RootJobTest : public ::testing::Test {
protected:
    // Screen and view rectangles are the same here, so mouse positions in the tests can be read
    // directly as sprite positions.
    RootJobTest() {
        EXPECT_EQ(root->InitDrawTarget(GSize{800, 600}), kGOk);
        EXPECT_EQ(root->SetInputDevices(mouse.Get(), input.Get()), kGOk);
        EXPECT_EQ(root->SetScreenMapping(GRect{0, 0, 800, 600}, GRect{0, 0, 800, 600}), kGOk);
    }

    // Attaches to the given parent or, without one, to the root. The caller has to keep the
    // returned reference, as the tree lets go of a child that nobody else holds.
    ref_ptr<TestSprite> Sprite(const std::string& name, uint32_t flags, float x, float y, int32_t w, int32_t h,
                               GLibJob* parent = nullptr, int32_t key = 0) {
        ref_ptr<TestSprite> s(new TestSprite(name, flags, &log));
        s->Place(x, y, w, h);
        EXPECT_EQ((parent ? parent : root.Get())->AddChild(s.Get(), key), kGOk);
        return s;
    }
    // A frame with the mouse at (x, y), moved or not.
    void Frame(int32_t x = -1000, int32_t y = -1000, bool moved = false, uint32_t pressed = 0) {
        // The default position lies far outside the 800 x 600 view, so it hits no sprite. The
        // button state is not touched here; a test that needs a press sets it on the mouse itself.
        mouse->pos = {x, y};
        mouse->moved = moved;
        input->pressed = pressed;
        ASSERT_EQ(root->UpdateFrame(), kGOk);
    }
    // Copies the presented rectangles, as the set belongs to the root and changes with the next
    // frame.
    std::vector<GRect> Presented() {
        IGMultiRects* set = root->GetDirtyRects();
        return std::vector<GRect>(set->GetRects(), set->GetRects() + set->GetCount());
    }
    // Gives direct access to the pixels, indexed by row and then column. Tests plant a value and
    // see whether a frame clears it.
    IGBg* Image() { return root->GetDrawTarget()->GetBg(); }

    // The environment and the log come before the root, so they outlive it and hooks run during
    // its destruction can still write.
    RuntimeEnvironment env;
    std::vector<std::string> log;
    ref_ptr<GLibRootJob> root{new GLibRootJob};
    ref_ptr<TestMouse> mouse{new TestMouse};
    ref_ptr<TestInput> input{new TestInput};
};

TEST_F(RootJobTest, TheRootAnswersItselfAndRefusesAParent) {
    EXPECT_EQ(root->GetRoot(), root.Get());
    EXPECT_EQ(root->SetParent(nullptr, 0), kGFail);
    EXPECT_EQ(*root->GetDrawSize(), (GSize{800, 600}));
    EXPECT_EQ(root->GetActiveDrawTarget(), root->GetDrawTarget());
    IGMouse* m = nullptr;
    IGInput* i = nullptr;
    ASSERT_EQ(root->GetInputDevices(&m, &i), kGOk);
    EXPECT_EQ(m, mouse.Get());
    EXPECT_EQ(i, input.Get());
    // GetInputDevices hands out a reference with each pointer, which the caller has to give back.
    m->Release();
    i->Release();
    EXPECT_EQ(mouse->view, (GRect{0, 0, 800, 600}));  // the mapping was passed on
}

TEST_F(RootJobTest, AFrameWithoutSpritesPresentsTheDirtyAreasClearedOnce) {
    ASSERT_EQ(root->GetDrawTarget()->SetClearColor(0xFF0000FF), kGOk);  // opaque red
    Image()->GetLines()[300][400] = 0x12345678;
    Frame();
    EXPECT_EQ(Presented(), (std::vector<GRect>{{0, 0, 800, 600}}));
    // The mask leaves the alpha byte out and compares the colour alone.
    EXPECT_EQ(Image()->GetLines()[300][400] & 0xFFFFFF, 0xFF0000u);
    // Nothing dirty any more: the next frame presents only what the previous one drew,
    // without clearing it again, and the one after presents nothing.
    Image()->GetLines()[300][400] = 0;
    Frame();
    EXPECT_EQ(Presented(), (std::vector<GRect>{{0, 0, 800, 600}}));
    EXPECT_EQ(Image()->GetLines()[300][400], 0u);
    Frame();
    EXPECT_TRUE(Presented().empty());
    // A new dirty area is cleared and presented again.
    const GRect corner{0, 0, 16, 32};
    root->GetDrawTarget()->GetDirtyRects()->Add(&corner);
    Frame();
    EXPECT_EQ(Presented(), (std::vector<GRect>{corner}));
    // The new dirty corner does not contain this pixel, so the zero written above has to survive:
    // clearing is confined to the dirty areas.
    EXPECT_EQ(Image()->GetLines()[300][400], 0u);
}

TEST_F(RootJobTest, OnlyTheDirtyAreasAreRedrawnOncePerRectangle) {
    auto a = Sprite("a", kJobSprite | kJobDrawable, 10, 10, 20, 20);
    auto b = Sprite("b", kJobSprite | kJobDrawable, 400, 300, 40, 20);
    Frame();  // attached, composed and drawn in one frame: the whole target once
    EXPECT_EQ(a->drawnRects, (std::vector<GRect>{{0, 0, 800, 600}}));
    EXPECT_EQ(Presented(), (std::vector<GRect>{{0, 0, 800, 600}}));
    a->drawnRects.clear();
    b->drawnRects.clear();
    Frame();  // nothing changed: nothing drawn, the previous frame's area still presented
    EXPECT_TRUE(a->drawnRects.empty());
    EXPECT_EQ(Presented(), (std::vector<GRect>{{0, 0, 800, 600}}));
    Frame();
    EXPECT_TRUE(Presented().empty());

    // The old area from 10 to 30 and the new one from 12 to 32 merge into 10 to 32. Setting the
    // position is enough, because the frame itself finds the change while composing.
    a->x = 12;  // moves by two pixels: old and new area, one rectangle per row band
    Frame();
    EXPECT_EQ(a->drawnRects, (std::vector<GRect>{{10, 10, 32, 30}}));
    EXPECT_EQ(b->drawnRects, a->drawnRects);  // every drawable sprite gets every dirty rectangle
    EXPECT_EQ(Presented(), (std::vector<GRect>{{10, 10, 32, 30}}));
    a->drawnRects.clear();
    Frame();
    EXPECT_TRUE(a->drawnRects.empty());
    EXPECT_EQ(Presented(), (std::vector<GRect>{{10, 10, 32, 30}}));  // the previous frame's, shown once more
}

// Begin and end come as a pair even for a sprite that is not visible, so work done in one can rely
// on the other being called.
TEST_F(RootJobTest, InvisibleSpritesAreBegunAndEndedButNotDrawn) {
    auto a = Sprite("a", kJobSprite | kJobDrawable, 0, 0, 10, 10);
    a->visible = false;
    Frame();
    log.clear();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:begin", "a:end"}));
}

TEST_F(RootJobTest, WithoutTheClearFlagDirtyAreasAreDrawnOverTheOldPixels) {
    // Sets the same target again, only to turn clearing off. The planted pixel lies outside the 10
    // x 10 sprite, so clearing alone could change it.
    ASSERT_EQ(root->SetDrawTarget(root->GetDrawTarget(), false), kGOk);
    auto a = Sprite("a", kJobSprite | kJobDrawable, 0, 0, 10, 10);
    Image()->GetLines()[50][50] = 0xFFABCDEF;
    Frame();
    Frame();
    EXPECT_EQ(Image()->GetLines()[50][50], 0xFFABCDEFu);
}

TEST_F(RootJobTest, ASpriteAttachedDuringTheWalkIsComposedAndDrawnInTheSameFrame) {
    auto parent = Sprite("parent", kJobSprite | kJobDrawable, 0, 0, 10, 10);
    // Key -1 makes the trigger run before the parent. A child it adds there is still picked up by
    // the parent's update in the same frame.
    auto trigger = Sprite("trigger", kJobSprite, 0, 0, 0, 0, nullptr, -1);
    // Two frames use up the initial dirty area, so that the only rectangle drawn later is the late
    // sprite's own.
    Frame();
    Frame();
    ref_ptr<TestSprite> late(new TestSprite("late", kJobSprite | kJobDrawable, &log));
    late->Place(100, 100, 10, 10);
    trigger->onProcess = [&] { ASSERT_EQ(parent->AddChild(late.Get(), 0), kGOk); };
    Frame();
    EXPECT_EQ(late->composed, 1);
    EXPECT_EQ(late->GetWorld()->x, 100.0f);
    EXPECT_EQ(late->drawnRects, (std::vector<GRect>{{100, 100, 110, 110}}));
}

TEST_F(RootJobTest, LayerSpritesOpenLayersIntoTheirOwnTargets) {
    ref_ptr<GLibDrawTarget2D> layerTarget(new GLibDrawTarget2D);
    ASSERT_EQ(layerTarget->Init(GSize{800, 600}), kGOk);
    auto under = Sprite("under", kJobSprite | kJobDrawable, 0, 0, 10, 10, nullptr, 0);
    auto effector = Sprite("effector", kJobSprite | kJobDrawable | kJobLayerSprite | kJobLayerBit, 0, 0, 800, 600,
                           nullptr, 1);
    // Has to be set before the first frame, since that frame already opens the layer into this
    // target.
    effector->layerTarget = layerTarget;
    auto over = Sprite("over", kJobSprite | kJobDrawable, 5, 5, 10, 10, nullptr, 2);
    Frame();
    const auto& layers = root->GetLayers();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0].owner, nullptr);
    EXPECT_EQ(layers[0].target, root->GetDrawTarget());
    // First and last are positions in the frame's sprite order: under is 0, effector 1 and over 2.
    // The effector is the first sprite of the layer it opens, so that layer runs from 1 to 2.
    EXPECT_EQ(layers[0].first, 0);
    EXPECT_EQ(layers[0].last, 0);
    EXPECT_EQ(layers[1].owner, effector.Get());
    EXPECT_EQ(layers[1].first, 1);
    EXPECT_EQ(layers[1].last, 2);
    // The owner of a layer is given the target and the dirty rectangles of the layer beneath it as
    // its source.
    EXPECT_EQ(effector->sourceTarget, root->GetDrawTarget());
    EXPECT_EQ(effector->sourceRects, root->GetDrawTarget()->GetDirtyRects());
    EXPECT_EQ(root->GetActiveDrawTarget(), layerTarget.Get());
    EXPECT_EQ(over->GetWorld()->target, layerTarget.Get());
    EXPECT_EQ(under->GetWorld()->target, root->GetDrawTarget());

    Frame();
    Frame();  // the first frame's full area is no longer presented
    log.clear();
    // Moves from 5 to 6 with a width of 10, so the old and new areas merge into 5 to 16.
    over->x = 6;
    Frame();
    // The root layer has nothing dirty now; the upper layer redraws and tells its owner.
    EXPECT_EQ(log, (std::vector<std::string>{"under:begin", "under:end", "effector:begin", "effector:draw",
                                             "effector:end", "over:begin", "over:draw", "over:end",
                                             "effector:layer-drawn"}));
    EXPECT_EQ(Presented(), (std::vector<GRect>{{5, 5, 16, 15}}));
}

TEST_F(RootJobTest, ACoveringLayerSpriteHidesTheLayersBeneathIt) {
    ref_ptr<GLibDrawTarget2D> layerTarget(new GLibDrawTarget2D);
    ASSERT_EQ(layerTarget->Init(GSize{800, 600}), kGOk);
    auto under = Sprite("under", kJobSprite | kJobDrawable, 0, 0, 10, 10, nullptr, 0);
    auto effector = Sprite("cover", kJobSprite | kJobDrawable | kJobLayerSprite | kJobLayerBit | kJobCoversLayers, 0,
                           0, 800, 600, nullptr, 1);
    effector->layerTarget = layerTarget;
    Frame();
    ASSERT_EQ(root->GetLayers().size(), 2u);
    EXPECT_TRUE(root->GetLayers()[0].covered);
    EXPECT_FALSE(root->GetLayers()[1].covered);
    // Sprites in a covered layer are not even composed.
    EXPECT_EQ(under->composed, 0);
    // The rectangles are null because nothing beneath is drawn. The call count shows that the
    // sprite was told so, and not merely left with its initial value.
    EXPECT_EQ(effector->sourceRects, nullptr);
    EXPECT_EQ(effector->sourceRectCalls, 1);
}

TEST_F(RootJobTest, ALayerSpriteFirstInTheTreeLeavesTheRootLayerEmpty) {
    ref_ptr<GLibDrawTarget2D> layerTarget(new GLibDrawTarget2D);
    ASSERT_EQ(layerTarget->Init(GSize{800, 600}), kGOk);
    auto effector = Sprite("effector", kJobSprite | kJobLayerSprite | kJobLayerBit, 0, 0, 800, 600);
    effector->layerTarget = layerTarget;
    Frame();
    const auto& layers = root->GetLayers();
    ASSERT_EQ(layers.size(), 2u);
    // Both ends are -1 for an empty layer, because 0 is a valid position and would mean one
    // sprite.
    EXPECT_EQ(layers[0].first, -1);
    EXPECT_EQ(layers[0].last, -1);
    EXPECT_EQ(layers[1].first, 0);
    EXPECT_EQ(layers[1].last, 0);
}

TEST_F(RootJobTest, MovingTheMouseOverAnInterfaceSpriteFocusesIt) {
    auto button = Sprite("button", kUi, 100, 100, 50, 20);
    Frame();
    // A resting mouse takes no focus. Otherwise a sprite appearing under the pointer, or a
    // keyboard choice, would be overruled in each frame.
    Frame(120, 110, false);  // over it but not moving: no focus
    EXPECT_EQ(root->GetFocus(), nullptr);
    Frame(120, 110, true);
    EXPECT_EQ(root->GetFocus(), button.Get());
    EXPECT_EQ(mouse->autoHideResets, 1);  // no keyboard navigation: the cursor stays shown
    // Moving off it with the mouse alone drops the focus of a sprite without navigation.
    Frame(500, 500, true);
    EXPECT_EQ(root->GetFocus(), nullptr);
    EXPECT_NE(std::find(log.begin(), log.end(), "button:kill-focus"), log.end());
    // A press without a move focuses it too, in the frame of the press.
    Frame(120, 110, false);
    EXPECT_EQ(root->GetFocus(), nullptr);
    // This flag alone brings the focus, as the frame before it had the same position and no
    // movement.
    mouse->leftButton = GLibMouse::kPressed;
    Frame(120, 110, false);
    EXPECT_EQ(root->GetFocus(), button.Get());
}

TEST_F(RootJobTest, AMouseOpaqueSpriteHidesWhatIsBelowWithoutTakingTheFocus) {
    auto below = Sprite("below", kUi, 100, 100, 50, 20, nullptr, 0);
    // Higher keys lie on top, so the blocker covers the whole view and takes the hit, but gets no
    // focus for it.
    auto blocker = Sprite("blocker", kUi | kJobMouseOpaque, 0, 0, 800, 600, nullptr, 1);
    Frame();
    Frame(120, 110, true);
    EXPECT_EQ(root->GetFocus(), nullptr);
    // An invisible or input-locked sprite is passed over.
    blocker->visible = false;
    Frame(121, 110, true);
    EXPECT_EQ(root->GetFocus(), below.Get());
}

TEST_F(RootJobTest, AModalBarrierKeepsHitsAndFocusFromTheSpritesBelowItButTheirHooksStillRun) {
    auto below = Sprite("below", kUi, 100, 100, 50, 20, nullptr, 0);
    // Links make the sprite a candidate for the keyboard search, so the last check fails to find
    // it only because of the barrier.
    below->hasLinks = true;
    Frame();
    Frame(120, 110, true);
    ASSERT_EQ(root->GetFocus(), below.Get());
    auto modal = Sprite("modal", 0x7001, 200, 200, 100, 100, nullptr, 1);
    Frame(120, 110, false);  // attaches the modal window
    Frame(121, 111, true);
    EXPECT_EQ(root->GetFocus(), nullptr);  // dropped: the barrier lies above it
    EXPECT_FALSE(below->inputs.empty());   // its input hook still runs
    // The pointer is inside the lower sprite, 100 to 150 by 100 to 120, and outside the modal one,
    // which starts at 200. Without the barrier this move would focus the lower sprite again.
    Frame(122, 111, true);
    EXPECT_EQ(root->GetFocus(), nullptr);
    input->reads.clear();
    Frame(-1000, -1000, false, kActionDown);  // the keyboard search stops at the barrier too
    EXPECT_EQ(root->GetFocus(), nullptr);
}

TEST_F(RootJobTest, InputHooksGetTheLockAndInputOnlyWithNavigation) {
    auto plain = Sprite("plain", kUi, 0, 0, 10, 10, nullptr, 0);
    auto nav = Sprite("nav", kUi, 20, 0, 10, 10, nullptr, 1);
    nav->hasLinks = true;
    nav->inputLock = 4;
    auto scope = Sprite("scope", kJobSprite, 0, 0, 0, 0, nullptr, 2);
    Frame();
    Frame();
    // The scope has no children, so both other sprites now lie outside it.
    ASSERT_EQ(root->SetFocusScope(scope.Get()), kGOk);
    plain->inputs.clear();
    nav->inputs.clear();
    log.clear();
    Frame();
    ASSERT_EQ(plain->inputs.size(), 1u);
    EXPECT_EQ(plain->inputs[0].lock, 1);  // outside the scope
    EXPECT_FALSE(plain->inputs[0].withInput);
    // The sprite's own lock and the lock for lying outside the scope are combined, 4 | 1 = 5. It
    // still receives the input, because that depends on having links and not on the lock.
    EXPECT_EQ(nav->inputs[0].lock, 4 | 1);
    EXPECT_TRUE(nav->inputs[0].withInput);
    // Top-most first.
    std::erase_if(log, [](const std::string& e) { return e.find(":input") == std::string::npos; });
    EXPECT_EQ(log, (std::vector<std::string>{"nav:input", "plain:input"}));
}

TEST_F(RootJobTest, AnArrowWithoutFocusPicksTheSpriteNearestTheTopLeftWithRowsCountingTenfold) {
    struct Case {
        const char* name;
        std::vector<std::array<int, 2>> positions;  // each 10 x 10
        int expected;                               // index into positions
    };
    // The results follow x² + 10 * y², measured at the sprite's top-left corner. The sprite at (0,
    // 100) scores 100000, so (310, 0) with 96100 beats it and (320, 0) with 102400 does not.
    const Case cases[] = {
        {"straight order", {{300, 300}, {100, 100}, {200, 200}}, 1},
        {"a higher row wins over a nearer column", {{0, 100}, {310, 0}}, 1},
        {"a lower row loses once x² outweighs it", {{0, 100}, {320, 0}}, 0},
        {"off-view sprites do not count", {{-50, -50}, {700, 500}}, 1},
        {"partly off-view counts by its bottom-right corner", {{-5, -5}, {700, 500}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new root for each case, so that no focus or sprite is carried over from the one
        // before.
        ref_ptr<GLibRootJob> r(new GLibRootJob);
        ASSERT_EQ(r->InitDrawTarget(GSize{800, 600}), kGOk);
        ASSERT_EQ(r->SetInputDevices(nullptr, input.Get()), kGOk);
        ASSERT_EQ(r->SetScreenMapping(GRect{0, 0, 800, 600}, GRect{0, 0, 800, 600}), kGOk);
        std::vector<ref_ptr<TestSprite>> sprites;
        for (size_t i = 0; i < c.positions.size(); ++i) {
            ref_ptr<TestSprite> s(new TestSprite("s", kUi));
            s->Place(float(c.positions[i][0]), float(c.positions[i][1]), 10, 10);
            s->hasLinks = true;
            ASSERT_EQ(r->AddChild(s.Get(), int32_t(i)), kGOk);
            sprites.push_back(s);
        }
        // The input object is shared by all cases and still has the arrow pressed from the last
        // one, which would start the search during the frames that only set things up.
        input->pressed = 0;
        ASSERT_EQ(r->UpdateFrame(), kGOk);
        ASSERT_EQ(r->UpdateFrame(), kGOk);
        input->pressed = kActionRight;
        ASSERT_EQ(r->UpdateFrame(), kGOk);
        EXPECT_EQ(r->GetFocus(), sprites[c.expected].Get());
    }
}

TEST_F(RootJobTest, DirectionalNavigationPrefersWhatLiesStraightAhead) {
    // The focus at (100, 100); one sprite straight right but far, one nearer but off to the side.
    auto focus = Sprite("focus", kUi, 100, 100, 40, 20, nullptr, 0);
    auto ahead = Sprite("ahead", kUi, 400, 100, 40, 20, nullptr, 1);
    // Only 100 pixels to the right but 60 lower, so it lies outside the row from 100 to 120 that
    // the focus occupies. The sprite ahead is 300 pixels away and still wins.
    auto aside = Sprite("aside", kUi, 200, 160, 40, 20, nullptr, 2);
    auto left = Sprite("left", kUi, 0, 100, 40, 20, nullptr, 3);
    for (TestSprite* s : {focus.Get(), ahead.Get(), aside.Get(), left.Get()}) s->hasLinks = true;
    focus->links.down = FocusLink::kRight;  // down is read as "go right"
    Frame();
    Frame();
    ASSERT_EQ(root->SetFocus(focus.Get()), kGOk);
    Frame(-1000, -1000, false, kActionRight);
    EXPECT_EQ(root->GetFocus(), ahead.Get());
    // The focus is put back before each key, so every search starts from the same sprite.
    ASSERT_EQ(root->SetFocus(focus.Get()), kGOk);
    Frame(-1000, -1000, false, kActionLeft);
    EXPECT_EQ(root->GetFocus(), left.Get());
    ASSERT_EQ(root->SetFocus(focus.Get()), kGOk);
    Frame(-1000, -1000, false, kActionDown);
    EXPECT_EQ(root->GetFocus(), ahead.Get());
    // Without anything straight ahead the wider passes find the one aside.
    ahead->visible = false;
    ASSERT_EQ(root->SetFocus(focus.Get()), kGOk);
    Frame(-1000, -1000, false, kActionRight);
    EXPECT_EQ(root->GetFocus(), aside.Get());
    // A neighbour named directly is taken as it is.
    focus->links.up = FocusLink::To(left.Get());
    ASSERT_EQ(root->SetFocus(focus.Get()), kGOk);
    Frame(-1000, -1000, false, kActionUp);
    EXPECT_EQ(root->GetFocus(), left.Get());
}

TEST_F(RootJobTest, ALinkNamesASpriteOfTheCurrentFrameOrNothing) {
    auto focus = Sprite("focus", kUi, 100, 100, 40, 20, nullptr, 0);
    auto near = Sprite("near", kUi, 200, 100, 40, 20, nullptr, 1);
    focus->hasLinks = true;
    near->hasLinks = true;
    // The test holds this sprite but never attaches it. A link to it finds nothing, because links
    // are matched against the sprites of the frame.
    ref_ptr<TestSprite> gone(new TestSprite("gone", kUi));
    focus->links.right = FocusLink::To(gone.Get());
    focus->links.up = FocusLink::kNone;  // a link of 0 keeps the focus where it is
    Frame();
    Frame();
    const struct {
        const char* name;
        uint32_t key;
    } cases[] = {
        {"a sprite never attached", kActionRight},
        {"a link of nothing", kActionUp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(root->SetFocus(focus.Get()), kGOk);
        Frame(-1000, -1000, false, c.key);
        EXPECT_EQ(root->GetFocus(), focus.Get());
    }
    // A linked sprite that leaves the tree, and is deleted, is not found either.
    focus->links.right = FocusLink::To(near.Get());
    Frame(-1000, -1000, false, kActionRight);
    EXPECT_EQ(root->GetFocus(), near.Get());
    ASSERT_EQ(root->SetFocus(focus.Get()), kGOk);
    ASSERT_EQ(near->Detach(), kGOk);
    near.Release();
    // One frame carries out the detach; the arrow is pressed only in the next, when the sprite is
    // out of the frame's list.
    Frame();
    Frame(-1000, -1000, false, kActionRight);
    EXPECT_EQ(root->GetFocus(), focus.Get());
    // Only a code in the range of the search codes searches; any other links nothing.
    EXPECT_FALSE(FocusLink(FocusLink::Code(-6)).IsSet());
    EXPECT_FALSE(FocusLink(FocusLink::kSprite).IsSet());
}

TEST_F(RootJobTest, SetFocusRefusesSpritesThatCannotTakeItAndKeepsTheOldFocus) {
    auto a = Sprite("a", kUi, 0, 0, 10, 10, nullptr, 0);
    auto hidden = Sprite("hidden", kUi, 0, 0, 10, 10, nullptr, 1);
    auto locked = Sprite("locked", kUi, 0, 0, 10, 10, nullptr, 2);
    auto scope = Sprite("scope", kJobSprite, 0, 0, 0, 0, nullptr, 3);
    auto inside = Sprite("inside", kUi, 0, 0, 10, 10, scope.Get());
    hidden->visible = false;
    locked->inputLock = 1;
    // Never attached to this root, which is reason enough for SetFocus to refuse it.
    ref_ptr<TestSprite> stranger(new TestSprite("stranger", kUi));
    Frame();
    Frame();
    ASSERT_EQ(root->SetFocus(a.Get()), kGOk);
    EXPECT_EQ(root->SetFocus(hidden.Get()), kGFail);
    EXPECT_EQ(root->SetFocus(locked.Get()), kGFail);
    EXPECT_EQ(root->SetFocus(stranger.Get()), kGFail);
    EXPECT_EQ(root->GetFocus(), a.Get());
    // A scope that the focus lies outside drops it; then only sprites inside may take it.
    ASSERT_EQ(root->SetFocusScope(scope.Get()), kGOk);
    EXPECT_EQ(root->GetFocus(), nullptr);
    EXPECT_EQ(root->SetFocus(a.Get()), kGFail);
    EXPECT_EQ(root->SetFocus(inside.Get()), kGOk);
    // The scope sprite counts as lying inside its own scope.
    EXPECT_EQ(root->SetFocus(scope.Get()), kGOk);
}

TEST_F(RootJobTest, AFocusLockHoldsUntilReleasedAndRefusesSpritesThatCannotTakeTheFocus) {
    auto a = Sprite("a", kUi, 0, 0, 10, 10, nullptr, 0);
    auto b = Sprite("b", kUi, 0, 0, 10, 10, nullptr, 1);
    auto hidden = Sprite("hidden", kUi, 0, 0, 10, 10, nullptr, 2);
    hidden->visible = false;
    Frame();
    Frame();
    EXPECT_EQ(root->LockFocus(hidden.Get()), kGFail);
    EXPECT_EQ(root->GetFocusLock(), nullptr);
    // Locking also moves the focus to the sprite, so no SetFocus is needed before it.
    ASSERT_EQ(root->LockFocus(a.Get()), kGOk);
    EXPECT_EQ(root->GetFocus(), a.Get());
    // While a lock is held, success does not mean that the focus moved; a caller has to read
    // GetFocus to know.
    EXPECT_EQ(root->SetFocus(b.Get()), kGOk);  // accepted, but nothing changes
    EXPECT_EQ(root->GetFocus(), a.Get());
    // A second sprite cannot take over an existing lock. It has to be released with null first.
    EXPECT_EQ(root->LockFocus(b.Get()), kGFail);
    EXPECT_EQ(root->LockFocus(nullptr), kGOk);
    EXPECT_EQ(root->SetFocus(b.Get()), kGOk);
    EXPECT_EQ(root->GetFocus(), b.Get());
}

TEST_F(RootJobTest, AJobLeavingTheTreeTakesItsFocusLockAndScopeWithIt) {
    auto a = Sprite("a", kUi, 0, 0, 10, 10);
    Frame();
    Frame();
    ASSERT_EQ(root->LockFocus(a.Get()), kGOk);
    ASSERT_EQ(root->SetFocusScope(a.Get()), kGOk);
    log.clear();
    // The detach takes effect in the next frame, which also has to clear the three places where
    // the root still refers to the sprite.
    ASSERT_EQ(a->Detach(), kGOk);
    Frame();
    EXPECT_EQ(root->GetFocus(), nullptr);
    EXPECT_EQ(root->GetFocusLock(), nullptr);
    EXPECT_EQ(root->GetFocusScope(), nullptr);
    // Its area is dirtied through its removal hook, with its states reset.
    EXPECT_NE(std::find(log.begin(), log.end(), "a:remove-reset"), log.end());
}

TEST_F(RootJobTest, WhileDrawingIsDisabledJobsAreUpdatedButNothingIsComposedOrDispatched) {
    auto a = Sprite("a", kUi, 0, 0, 10, 10);
    root->SetDrawEnabled(false);
    EXPECT_FALSE(root->IsDrawEnabled());
    int processed = 0;
    a->onProcess = [&] { ++processed; };
    Frame();
    // The pointer moves over the sprite at (5, 5), which would focus it if input were dispatched.
    Frame(5, 5, true);
    // The first frame counts as well, since a job attached by a frame is also processed in it.
    EXPECT_EQ(processed, 2);
    EXPECT_EQ(a->composed, 0);
    EXPECT_TRUE(a->inputs.empty());
    EXPECT_EQ(root->GetFocus(), nullptr);
}

TEST_F(RootJobTest, DetachAllChildrenEmptiesTheTreeAndRestoresTheDrawFlag) {
    auto a = Sprite("a", kJobSprite | kJobDrawable, 0, 0, 10, 10);
    auto b = Sprite("b", kJobSprite | kJobDrawable, 0, 0, 10, 10);
    Frame();
    // Takes effect within the call: the count is checked without another frame, while the local
    // references keep both sprites alive for the checks after it.
    EXPECT_EQ(root->DetachAllChildren(), kGOk);
    EXPECT_EQ(root->GetChildCount(), 0u);
    EXPECT_TRUE(root->IsDrawEnabled());
    EXPECT_FALSE(a->HasParent());
    EXPECT_EQ(b->GetRoot(), nullptr);
}

TEST_F(RootJobTest, ANewDrawTargetIsWhollyDirty) {
    ref_ptr<GLibDrawTarget2D> other(new GLibDrawTarget2D);
    ASSERT_EQ(other->Init(GSize{320, 240}), kGOk);
    // Empties the set that Init may have filled, so the full area found below can come only from
    // SetDrawTarget.
    other->GetDirtyRects()->Clear();
    ASSERT_EQ(root->SetDrawTarget(other.Get(), true), kGOk);
    EXPECT_EQ(root->GetDrawTarget(), other.Get());
    EXPECT_EQ(*other->GetDirtyRects()->GetUnion(), (GRect{0, 0, 320, 240}));
    EXPECT_EQ(*root->GetDrawSize(), (GSize{320, 240}));
    Frame();
    EXPECT_EQ(Presented(), (std::vector<GRect>{{0, 0, 320, 240}}));
}

TEST(FocusNavigatorBox, TransformedSpritesUseTheBoundsOfTheirCorners) {
    RuntimeEnvironment env;
    ref_ptr<TestSprite> s(new TestSprite("s", kUi));
    s->transformed = true;
    s->corners[0] = {10.5f, 20.0f};
    s->corners[1] = {30.0f, 15.0f};
    s->corners[2] = {12.0f, 40.9f};
    s->corners[3] = {28.0f, 35.0f};
    // No root runs a frame here, so the world state is composed by hand before the box is taken.
    s->ComposeWorld(nullptr, nullptr);
    const FocusNavigator::Box box = FocusNavigator::BoxOf(s.Get());
    EXPECT_EQ(box.x, 10);
    EXPECT_EQ(box.y, 15);
    // The edges are cut to whole pixels before they are subtracted: 10.5 becomes 10, and 30 - 10
    // gives 20, where the plain difference of 19.5 would be cut to 19. The height is 40 - 15 = 25.
    EXPECT_EQ(box.w, 20);
    EXPECT_EQ(box.h, 25);
}

}  // namespace
