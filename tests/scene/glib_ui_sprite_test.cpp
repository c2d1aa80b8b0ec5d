// The interface sprite: its state word through the tree, focus links, tips and focus.
#include "scene/widgets/glib_ui_sprite.h"

#include <gtest/gtest.h>

#include "widget_fixture.h"

namespace {

using namespace widget_test;

// An interface sprite 20 x 20 that records what its input hook was given last.
class Probe : public GLibUISprite {
public:
    Probe() { SetSize(20, 20); }
    void OnInput(int32_t f, IGMouse*, IGInput* input) override {
        flags = f;
        withInput = input != nullptr;
    }
    int32_t flags = -1;
    bool withInput = false;
};

using UISpriteTest = WidgetTest;

TEST_F(UISpriteTest, AParentsStateWordReachesTheChildrenWithoutOneOfTheirOwn) {
    Play([&] {
        ref_ptr<Probe> window = Attach(new Probe, 100, 100);
        ref_ptr<Probe> plain = Attach(new Probe, 0, 0, 0, window.Get());
        ref_ptr<Probe> locked = Attach(new Probe, 30, 0, 1, window.Get());
        ASSERT_EQ(locked->LockInput(true), kGOk);
        ASSERT_EQ(window->Enable(false), kGOk);
        Step(2);
        EXPECT_EQ(window->flags, kUIDisabled);
        EXPECT_EQ(plain->flags, kUIDisabled);
        EXPECT_EQ(locked->flags, kUIInputLocked);  // its own word only
        // The accessors read the own word.
        EXPECT_TRUE(plain->IsEnabled());
        EXPECT_FALSE(window->IsEnabled());
        EXPECT_TRUE(locked->IsInputLocked());
        // Neither the mouse nor SetFocus gives such a sprite the focus.
        MoveTo(105, 105);
        EXPECT_EQ(Root()->GetFocus(), nullptr);
        ASSERT_EQ(plain->SetFocus(), kGOk);
        EXPECT_FALSE(plain->HasFocus());
        ASSERT_EQ(window->Enable(true), kGOk);
        Step(2);
        EXPECT_EQ(plain->flags, 0);
        ASSERT_EQ(plain->SetFocus(), kGOk);
        EXPECT_TRUE(plain->HasFocus());
    });
}

TEST_F(UISpriteTest, LinksEntitleASpriteToTheKeysAndWithoutThemTheMouseAloneFocusesIt) {
    Play([&] {
        ref_ptr<Probe> a = Attach(new Probe, 100, 100);
        ref_ptr<Probe> b = Attach(new Probe, 200, 100, 1);
        EXPECT_EQ(a->GetFocusLinks(), nullptr);  // none until set
        const FocusLinks links;
        ASSERT_EQ(a->SetFocusLinks(&links), kGOk);
        ASSERT_EQ(b->SetFocusLinks(&links), kGOk);
        Step(2);
        EXPECT_TRUE(a->withInput);
        Tap(win::VK_RIGHT);
        EXPECT_TRUE(a->HasFocus());
        Tap(win::VK_RIGHT);
        EXPECT_TRUE(b->HasFocus());
        // Without links: mouse only, no input device, and the focus goes when the mouse
        // rests on no interface sprite.
        ASSERT_EQ(b->SetFocusLinks(nullptr), kGOk);
        Step(2);
        EXPECT_FALSE(b->withInput);
        MoveTo(400, 400);
        EXPECT_EQ(Root()->GetFocus(), nullptr);
        MoveTo(205, 105);
        EXPECT_TRUE(b->HasFocus());
        // Removed from the tree, it leaves no focus behind.
        ASSERT_EQ(b->Detach(), kGOk);
        Step(2);
        EXPECT_EQ(Root()->GetFocus(), nullptr);
        // Out of any tree, focus calls do nothing.
        EXPECT_EQ(b->SetFocus(), kGOk);
        EXPECT_FALSE(b->HasFocus());
        EXPECT_EQ(b->KillFocus(), kGOk);
    });
}

TEST_F(UISpriteTest, ATipShowsFromItsLevelOn) {
    ref_ptr<Probe> s(new Probe);
    ref_ptr<Probe> attached(new Probe);
    EXPECT_EQ(s->GetTip(0), nullptr);
    ASSERT_EQ(s->SetTip("tip"), kGOk);
    EXPECT_STREQ(s->GetTip(0), "tip");
    EXPECT_EQ(s->GetTip(1), nullptr);  // tip level 0
    ASSERT_EQ(s->SetTipLevel(2), kGOk);
    EXPECT_STREQ(s->GetTip(1), "tip");
    EXPECT_EQ(s->GetTip(3), nullptr);
    ASSERT_EQ(s->SetTip(nullptr), kGOk);
    EXPECT_EQ(s->GetTip(0), nullptr);
    ASSERT_EQ(s->SetTipSprite(attached.Get()), kGOk);
    EXPECT_EQ(s->GetTipSprite(2), attached.Get());
    EXPECT_EQ(s->GetTipSprite(3), nullptr);
    ASSERT_EQ(s->SetTipSprite(nullptr), kGOk);
    EXPECT_EQ(s->GetTipSprite(0), nullptr);
}

}  // namespace
