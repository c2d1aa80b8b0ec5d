// The root job's input pass and the display's frames over real sprites.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/testing/app_harness.h"
#include "scene/sprites/glib_sprite_box.h"
#include "scene_fixture.h"
#include "tests/runtime/runtime_fixture.h"

namespace {

using scene_test::SceneFixture;

// Button puts these flags on a plain box so that the root's input pass takes it as a candidate for
// the focus.
constexpr uint32_t kInterface = kJobSprite | kJobDrawable | kJobInterface;

class SceneInputTest : public SceneFixture {
protected:
    // The mouse member is already built when this body runs, and the second device stays null, so
    // the tests steer the focus by mouse alone.
    SceneInputTest() { EXPECT_EQ(root->SetInputDevices(mouse.Get(), nullptr), kGOk); }
    // Runs a whole frame after the move, so the focus is up to date when this returns.
    void MouseAt(int32_t x, int32_t y) {
        mouse->pos = {x, y};
        mouse->moved = true;
        Frame();
    }
    ref_ptr<GLibSpriteBox> Button(float x, float y, int32_t key, GLibJob* parent = nullptr) {
        ref_ptr<GLibSpriteBox> box = Attach(new GLibSpriteBox, key, parent);
        box->SetFlags(kInterface);
        box->SetPos(x, y);
        box->SetSize(10, 10);
        return box;
    }

    ref_ptr<runtime_test::TestMouse> mouse{new runtime_test::TestMouse};
};

TEST_F(SceneInputTest, TheMouseFocusesTheTopSpriteUnderItByItsQuad) {
    ref_ptr<GLibSpriteBox> below = Button(10, 10, 0);
    ref_ptr<GLibSpriteBox> turned = Button(20, 5, 1);
    // The sine and cosine of 45 degrees. The box's corners land about 7.07 to either side of x =
    // 20 and 14.14 below y = 5.
    const float c = std::sqrt(0.5f);
    const float diamond[16] = {c, c, 0, 0, -c, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    turned->SetMatrix(diamond);  // a diamond from (20, 5) down to (20, 19)
    MouseAt(19, 12);
    EXPECT_EQ(root->GetFocus(), turned.Get());
    // At 12 below the top corner the diamond reaches only 14.14 - 12 = 2.14 sideways, and this
    // point is 3 to the left. It still lies within the diamond's bounding rectangle, so a test by
    // bounds alone would pick the wrong sprite.
    MouseAt(17, 17);  // outside the diamond, on the box below
    EXPECT_EQ(root->GetFocus(), below.Get());

    // A sprite zoomed to nothing above them is never hit.
    ref_ptr<GLibSpriteBox> gone = Button(10, 10, 2);
    gone->GetSpriteMatrix()->SetScale(0, 0);
    // The zoom is set on the sprite matrix object, and Apply carries it over to the sprite.
    ASSERT_EQ(gone->GetSpriteMatrix()->Apply(gone.Get()), kGOk);
    MouseAt(15, 15);
    EXPECT_EQ(root->GetFocus(), below.Get());
}

TEST_F(SceneInputTest, ADisabledParentKeepsItsChildrenFromTheFocus) {
    ref_ptr<GLibSprite> group = Attach(new GLibSprite);
    ref_ptr<GLibSpriteBox> child = Button(0, 0, 0, group.Get());
    MouseAt(5, 5);
    EXPECT_EQ(root->GetFocus(), child.Get());
    // Clears the focus the first child took, so that the null expected at the end is not mixed up
    // with it.
    ASSERT_EQ(root->SetFocus(nullptr), kGOk);

    // The interface word is written by interface sprites into their own state; a plain
    // sprite stands in for one here.
    struct Disabled : GLibSprite {
        Disabled() { SetInterfaceWord(2); }
    };
    ref_ptr<Disabled> locked = Attach(new Disabled);
    ref_ptr<GLibSpriteBox> inside = Button(20, 0, 0, locked.Get());
    MouseAt(25, 5);
    // The word was set on the parent alone; the child's world state has picked it up during the
    // frame.
    EXPECT_EQ(inside->GetWorld()->interfaceState, 2);
    EXPECT_EQ(root->GetFocus(), nullptr);
}

TEST(SceneOnTheDisplay, TheApplicationPresentsTheSpritesOfItsRootJob) {
    runtime_testing::AppHarness h;
    h.Run([&](runtime_testing::ScriptedApp& app) {
        ref_ptr<GLibSpriteBox> box(new GLibSpriteBox);
        box->SetPos(100, 50);
        box->SetSize(20, 10);
        ASSERT_EQ(box->SetColor(0xFF00FF00), kGOk);  // green
        ASSERT_EQ(app.GetRootJob()->AddChild(box.Get(), 0), kGOk);
        app.Step();
        platform::CapturePresenter* shown = h.platform.windows.lastPresenter;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->At(105, 55) & 0xFFFFFF, 0x00FF00u);
        // One pixel left of the box, which pins its left edge at x = 100.
        EXPECT_EQ(shown->At(99, 55) & 0xFFFFFF, 0u);
        box->SetPos(200, 50);
        app.Step();
        // A moved sprite needs its old area redrawn as well as its new one, or green would remain
        // here.
        EXPECT_EQ(shown->At(105, 55) & 0xFFFFFF, 0u);
        EXPECT_EQ(shown->At(205, 55) & 0xFFFFFF, 0x00FF00u);
        app.Quit(0);
    });
}

}  // namespace
