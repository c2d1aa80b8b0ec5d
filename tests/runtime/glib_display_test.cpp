// The display on the test platform: capture presenters stand for the software and the
// accelerated renderers, and window events are pumped by hand.
#include "runtime/glib_display_dx9.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/create_instance.h"
#include "platform/window_messages.h"
#include "runtime/glib_window.h"
#include "runtime_fixture.h"

namespace {

using platform::FullscreenKind;
using runtime_test::RuntimeEnvironment;

// The constructor registers the factories and makes the window at 100,50, but no display: each
// test calls Start with the mode it needs, and may call it again for a new display on the same
// window.
class DisplayTest : public ::testing::Test {
protected:
    DisplayTest() {
        IGInterfaceMng* mng = GetInterfaceMng();
        EXPECT_EQ(mng->RegisterFactory(kClassGLibWindow, new GLibFactory<GLibWindow>), kGOk);
        EXPECT_EQ(mng->RegisterFactory(kClassGLibRootJob, new GLibFactory<GLibRootJob>), kGOk);
        EXPECT_EQ(CreateInstance(kClassGLibWindow, window), kGOk);
        EXPECT_EQ(window->Create("display", GLibDisplayDx9::kOwnWindowStyle, 100, 50, 800, 600, nullptr), kGOk);
    }

    // Replaces any earlier display. A failed assertion leaves only this helper and not the test
    // that called it.
    void Start(uint32_t fullscreen = 0, int32_t mode = kPresenterSoftware) {
        display = ref_ptr<GLibDisplayDx9>(new GLibDisplayDx9);
        ASSERT_EQ(display->Init(window.Get(), 800, 600, 32, fullscreen, 800, 600, 32, mode), kGOk);
    }
    platform::ScriptedWindow* Win() { return static_cast<platform::ScriptedWindow*>(window->GetHwnd()); }
    // Looks up the presenter made last at each call, so the answer changes when the display makes
    // another one. A test that wants to follow one presenter has to keep the pointer.
    platform::CapturePresenter* Shown() { return env.platform.windows.lastPresenter; }
    IGBg* Image() { return display->GetActiveDrawTarget()->GetBg(); }
    // A still sprite in the tree, and frames until the root job's first full redraw has
    // been presented (it presents what it drew in this frame and the one before).
    void Settle() {
        auto* still = new runtime_test::TestSprite("still");
        still->Place(0, 0, 1, 1);
        ASSERT_EQ(display->GetRootJob()->AddChild(still, 0), kGOk);
        for (int i = 0; i < 3; ++i) ASSERT_EQ(display->Draw(true), kGOk);
    }
    // Queues one event for the window and pumps until the queue is empty, so whatever the event
    // causes has been handled on return. The display draws only when the test asks for it.
    void Send(platform::InputEvent::Kind kind, int32_t x = 0, int32_t y = 0) {
        platform::InputEvent e;
        e.kind = kind;
        e.window = Win();
        e.x = x;
        e.y = y;
        env.platform.windows.Push(e);
        platform::MessagePump& pump = env.platform.GetPump();
        platform::Message m;
        while (pump.Peek(m)) pump.Dispatch(m);
    }

    RuntimeEnvironment env;
    ref_ptr<IGWindow> window;
    ref_ptr<GLibDisplayDx9> display;
};

TEST_F(DisplayTest, InitWindowedSwitchesOnceAndPresentsTheWholeFrame) {
    Start();
    // Init has already made the first switch and presented the first frame, without a Draw from
    // the test.
    EXPECT_EQ(display->GetModeChangeCount(), 1);
    EXPECT_EQ(Win()->fullscreen, FullscreenKind::kWindowed);
    EXPECT_EQ(display->GetCurrentMode().x, 100);
    EXPECT_EQ(display->GetCurrentMode().y, 50);
    EXPECT_EQ(Win()->GetRect().left, 100);
    EXPECT_EQ(Win()->GetClientSize(), (platform::Size{800, 600}));
    EXPECT_FALSE(Win()->resizable);  // only the accelerated presenter scales
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->presents, 1);
    EXPECT_EQ(Shown()->lastChanged, (GRect{0, 0, 800, 600}));
    EXPECT_EQ(Shown()->lastDestination, (GRect{0, 0, 800, 600}));
    int32_t w = 0, h = 0, depth = 0;
    ASSERT_EQ(display->GetSurfaceSize(&w, &h, &depth), kGOk);
    // Compares both sizes in one number, 8000600; the factor of 10000 keeps the height from
    // running into the width.
    EXPECT_EQ(w * 10000 + h, 800 * 10000 + 600);
    EXPECT_EQ(depth, 32);
}

TEST_F(DisplayTest, FullScreenRequestedAtInitSwitchesInTheFirstDraw) {
    Start(1);
    EXPECT_EQ(display->GetModeChangeCount(), 1);
    EXPECT_EQ(Win()->fullscreen, FullscreenKind::kDesktop);
    EXPECT_FALSE(Win()->bordered);
    uint8_t full = 0;
    // Outputs that are not wanted may be null.
    ASSERT_EQ(display->GetScreenMode(nullptr, nullptr, nullptr, &full), kGOk);
    EXPECT_EQ(full, 1);
}

TEST_F(DisplayTest, ModeRequestsWaitForTheNextDrawAndTheCurrentModeChangesNothing) {
    Start();
    // The low byte of 0x100 is 0, which asks for the window that is already there, so the count
    // stays at 1.
    ASSERT_EQ(display->SetScreenMode(800, 600, 32, 0x100), kGOk);  // only the low byte counts
    ASSERT_EQ(display->Draw(true), kGOk);
    EXPECT_EQ(display->GetModeChangeCount(), 1);

    ASSERT_EQ(display->SetScreenMode(800, 600, 32, 1), kGOk);
    EXPECT_TRUE(display->IsModeChanging());
    EXPECT_EQ(Win()->fullscreen, FullscreenKind::kWindowed);
    ASSERT_EQ(display->Draw(true), kGOk);
    EXPECT_EQ(display->GetModeChangeCount(), 2);
    EXPECT_EQ(Win()->fullscreen, FullscreenKind::kDesktop);
    EXPECT_FALSE(display->IsModeChanging());

    // A request taken back before the Draw leaves nothing pending.
    ASSERT_EQ(display->SetScreenMode(800, 600, 32, 0), kGOk);
    // The request is back at the current mode, full screen, so the switch asked for in between
    // never happens.
    ASSERT_EQ(display->SetScreenMode(800, 600, 32, 1), kGOk);
    ASSERT_EQ(display->Draw(true), kGOk);
    EXPECT_EQ(display->GetModeChangeCount(), 2);
    EXPECT_FALSE(display->IsModeChanging());
}

TEST_F(DisplayTest, MovingTheWindowUpdatesBothModesWithoutASwitch) {
    Start();
    Win()->SetPosition(300, 200);
    // The event carries the origin of the client area, the position 300,200 plus a frame of 4 and
    // 24. The modes must hold the window's own position, without the frame.
    Send(platform::InputEvent::Kind::kMoved, 304, 224);
    EXPECT_EQ(display->GetCurrentMode().x, 300);
    EXPECT_EQ(display->GetCurrentMode().y, 200);
    ASSERT_EQ(display->Draw(true), kGOk);
    EXPECT_EQ(display->GetModeChangeCount(), 1);

    // The requested mode took the place as well: back from full screen the window lands there.
    ASSERT_EQ(display->SetScreenMode(800, 600, 32, 1), kGOk);
    ASSERT_EQ(display->Draw(true), kGOk);
    // Puts the window elsewhere during full screen, so that the return to 300,200 below can only
    // come from the stored mode.
    Win()->SetPosition(0, 0);
    Send(platform::InputEvent::Kind::kMoved, 4, 24);  // full screen: ignored
    ASSERT_EQ(display->SetScreenMode(800, 600, 32, 0), kGOk);
    ASSERT_EQ(display->Draw(true), kGOk);
    EXPECT_EQ(Win()->GetRect().left, 300);
    EXPECT_EQ(Win()->GetRect().top, 200);
    EXPECT_TRUE(Win()->bordered);
    EXPECT_FALSE(Win()->topmost);
}

TEST_F(DisplayTest, LosingTheFocusInFullScreenRequestsTheWindowForTheNextDraw) {
    Start(1);
    Send(platform::InputEvent::Kind::kFocusLost);
    uint8_t full = 1;
    ASSERT_EQ(display->GetScreenMode(nullptr, nullptr, nullptr, &full), kGOk);
    // The request is visible at once, while the window itself stays in full screen until the Draw.
    EXPECT_EQ(full, 0);
    EXPECT_EQ(Win()->fullscreen, FullscreenKind::kDesktop);
    ASSERT_EQ(display->Draw(true), kGOk);
    EXPECT_EQ(Win()->fullscreen, FullscreenKind::kWindowed);
}

// The window that leaves full screen goes below the program the player turned to, and only
// then: a switch the player asked for in the game brings the game's window to the front.
TEST_F(DisplayTest, AWindowLeftForAnotherProgramStaysBehindIt) {
    using Kind = platform::InputEvent::Kind;
    struct Case {
        const char* name;
        std::vector<Kind> before;  // what the window system says before the frame
        bool askedInTheGame;       // the game switched itself to a window
        int stackedBelow;
    };
    // The focus at the time of the Draw decides the stacking. When it was lost and came back, the
    // switch to a window still happens, but the window is not put below. A switch asked for by the
    // game does not change that: without the focus the window goes behind.
    const Case cases[] = {
        {"the player switched away", {Kind::kFocusLost}, false, 1},
        {"away and back before the frame", {Kind::kFocusLost, Kind::kFocusGained}, false, 0},
        {"the game switched while active", {}, true, 0},
        {"away after the game switched", {Kind::kFocusLost}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(1);
        for (Kind kind : c.before) Send(kind);
        if (c.askedInTheGame) ASSERT_EQ(display->SetScreenMode(800, 600, 32, 0), kGOk);
        ASSERT_EQ(display->Draw(true), kGOk);
        EXPECT_EQ(Win()->fullscreen, FullscreenKind::kWindowed);
        EXPECT_EQ(Win()->stackedBelowActive, c.stackedBelow);
        // The window is shared by all the cases, so the count is cleared and the focus given back
        // before the next one starts.
        Win()->stackedBelowActive = 0;
        Send(Kind::kFocusGained);
    }
}

// Only the player minimises the window here, so only the player brings it back, whatever
// the presenter; a full-screen game leaves full screen as it goes.
TEST_F(DisplayTest, AMinimisedGameStaysMinimisedWhenItLosesTheFocus) {
    env.platform.windows.acceleratedAvailable = true;
    for (int32_t mode : {kPresenterSoftware, kPresenterAccelerated}) {
        for (uint32_t fullscreen : {0u, 1u}) {
            SCOPED_TRACE(testing::Message() << "presenter " << mode << ", full screen " << fullscreen);
            Start(fullscreen, mode);
            // Changes the state of the window first and then sends the two events that go with it,
            // the loss of focus last.
            Win()->Minimize();
            Send(platform::InputEvent::Kind::kMinimized);
            Send(platform::InputEvent::Kind::kFocusLost);
            ASSERT_EQ(display->Draw(true), kGOk);
            EXPECT_TRUE(Win()->minimized);
            EXPECT_EQ(Win()->fullscreen, FullscreenKind::kWindowed);
            // The next round builds its display on the same window, which must be neither
            // minimised nor without focus by then.
            Win()->Restore();
            Send(platform::InputEvent::Kind::kFocusGained);
        }
    }
}

TEST_F(DisplayTest, OnlyTheInvalidUnionIsPresentedAndNothingWhenNothingChanged) {
    Start();
    Settle();
    // Taken after Settle, when the first full redraw is through. From here on a further present
    // needs a change of its own.
    const int before = Shown()->presents;
    ASSERT_EQ(display->Draw(true), kGOk);
    EXPECT_EQ(Shown()->presents, before);

    // The two areas do not touch, yet one rectangle around both is presented: left 10 and bottom
    // 20 come from the first, top 5 and right 40 from the second.
    const GRect a{10, 10, 20, 20}, b{30, 5, 40, 15};
    ASSERT_EQ(Image()->Fill(0x00123456, &b), kGOk);
    ASSERT_EQ(display->Invalidate(&a), kGOk);
    ASSERT_EQ(display->Invalidate(&b), kGOk);
    ASSERT_EQ(display->Draw(false), kGOk);
    EXPECT_EQ(Shown()->presents, before + 1);
    EXPECT_EQ(Shown()->lastChanged, (GRect{10, 5, 40, 20}));
    // The point lies in the filled area b. The mask drops the highest byte, which is not part of
    // the colour compared here.
    EXPECT_EQ(Shown()->At(35, 10) & 0xFFFFFF, 0x123456u);

    // Once everything is invalid, a rectangle adds nothing.
    ASSERT_EQ(display->Invalidate(nullptr), kGOk);
    ASSERT_EQ(display->Invalidate(&a), kGOk);
    ASSERT_EQ(display->Draw(false), kGOk);
    EXPECT_EQ(Shown()->lastChanged, (GRect{0, 0, 800, 600}));
    ASSERT_EQ(display->GetRootJob()->DetachAllChildren(), kGOk);
}

TEST_F(DisplayTest, TheRootJobsDirtyAreasArePresented) {
    Start();
    Settle();
    auto* sprite = new runtime_test::TestSprite("s");
    // Given as position and size, so the dirty area ends at 10 + 30 = 40 and 20 + 40 = 60. No call
    // to Invalidate is needed: adding the sprite to the tree is enough.
    sprite->Place(10, 20, 30, 40);
    ASSERT_EQ(display->GetRootJob()->AddChild(sprite, 1), kGOk);
    ASSERT_EQ(display->Draw(true), kGOk);
    EXPECT_EQ(Shown()->lastChanged, (GRect{10, 20, 40, 60}));
    ASSERT_EQ(display->GetRootJob()->DetachAllChildren(), kGOk);
}

TEST_F(DisplayTest, WithoutAnAcceleratedPresenterTheSoftwarePathPresents) {
    Start(0, kPresenterAccelerated);
    EXPECT_EQ(display->GetPresenter(), nullptr);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->presents, 1);
    EXPECT_FALSE(Win()->resizable);
}

TEST_F(DisplayTest, AFailingPresentFallsBackToSoftwareAndRepaintsEverything) {
    env.platform.windows.acceleratedAvailable = true;
    Start(0, kPresenterAccelerated);
    ASSERT_NE(display->GetPresenter(), nullptr);
    // Only the accelerated presenter can scale the picture, so only with it may the player resize
    // the window.
    EXPECT_TRUE(Win()->resizable);
    platform::CapturePresenter* accelerated = Shown();
    const GRect small{1, 2, 3, 4};
    ASSERT_EQ(display->Invalidate(&small), kGOk);
    ASSERT_EQ(display->Draw(false), kGOk);
    EXPECT_EQ(accelerated->lastChanged, small);

    EXPECT_TRUE(accelerated->accelerated);

    accelerated->failNext = true;
    ASSERT_EQ(display->Invalidate(&small), kGOk);
    // The Draw reports success although the present inside it fails. The frame is lost, and the
    // display only drops its presenter; the pointer kept above must not be used from here on.
    ASSERT_EQ(display->Draw(false), kGOk);
    EXPECT_EQ(display->GetPresenter(), nullptr);
    // The software presenter comes with the next frame. The dropped presenter's memory
    // may hold the new one, so the count of presenters made tells them apart.
    EXPECT_EQ(env.platform.windows.presentersMade, 1);
    ASSERT_EQ(display->Draw(false), kGOk);
    EXPECT_EQ(env.platform.windows.presentersMade, 2);
    EXPECT_FALSE(Shown()->accelerated);
    // Only the small area was marked, but the new presenter has no picture yet and must get the
    // whole one.
    EXPECT_EQ(Shown()->lastChanged, (GRect{0, 0, 800, 600}));
    EXPECT_EQ(Shown()->lastDestination, (GRect{0, 0, 800, 600}));
}

TEST_F(DisplayTest, FullScreenLetterboxesOnBothPathsAndMapsTheMouseThere) {
    for (int32_t mode : {kPresenterSoftware, kPresenterAccelerated, kPresenterAcceleratedNoModeChange}) {
        env.platform.windows.acceleratedAvailable = mode != kPresenterSoftware;
        Start(1, mode);
        EXPECT_EQ(Win()->fullscreen, FullscreenKind::kDesktop) << mode;
        Win()->SetClientSize(1920, 1080);  // what the window manager does
        ASSERT_EQ(display->Invalidate(nullptr), kGOk);
        ASSERT_EQ(display->Draw(true), kGOk);
        // The client area allows a scale of 1920 / 800 = 2.4 across and 1080 / 600 = 1.8 down. The
        // smaller one wins and gives 1440 × 1080, which leaves (1920 - 1440) / 2 = 240 on each
        // side.
        const GRect box{240, 0, 1680, 1080};
        EXPECT_EQ(Shown()->lastDestination, box) << mode;
        GRect screen, view;
        // The root job must get the same rectangle that the presenter draws to, or the mouse would
        // point beside the picture.
        ASSERT_EQ(display->GetRootJob()->GetScreenMapping(&screen, &view), kGOk);
        EXPECT_EQ(screen, box) << mode;
        EXPECT_EQ(view, (GRect{0, 0, 800, 600})) << mode;
        ASSERT_EQ(display->Term(), kGOk);
        EXPECT_EQ(Win()->fullscreen, FullscreenKind::kWindowed) << mode;
        // Undoes the large client area, since the next mode starts on the same window.
        Win()->SetClientSize(800, 600);
    }
}

TEST_F(DisplayTest, NoDisplayModeLargeEnoughLeavesTheWindowButReportsTheMode) {
    // The only mode is smaller than 800 × 600, so the switch to full screen cannot be carried out.
    env.platform.windows.modes = {{640, 480, 32, 60}};
    Start();
    ASSERT_EQ(display->SetScreenMode(800, 600, 32, 1), kGOk);
    ASSERT_EQ(display->Draw(true), kGOk);
    EXPECT_EQ(Win()->fullscreen, FullscreenKind::kWindowed);
    EXPECT_TRUE(Win()->bordered);
    EXPECT_FALSE(Win()->topmost);
    // The mode keeps what was asked for, even though the window is still a window.
    EXPECT_EQ(display->GetCurrentMode().fullscreen, 1u);
}

TEST_F(DisplayTest, AResizeIsCorrectedToTheModesAspect) {
    env.platform.windows.acceleratedAvailable = true;
    Start(0, kPresenterAccelerated);
    struct Case {
        platform::Size dragged, want;
    };
    // Each case starts from the size the one before left, and the side that differs from it leads.
    // Sizes are whole steps of 4:3. A width of 803 holds 200 steps of 4, giving 800 × 600. A
    // height of 700 holds 233 steps of 3, giving 932 × 699. A width of 1000 holds 250, giving 1000
    // × 750.
    for (const Case c : {Case{{803, 600}, {800, 600}}, Case{{800, 700}, {932, 699}}, Case{{1000, 699}, {1000, 750}}}) {
        Win()->SetClientSize(c.dragged.width, c.dragged.height);
        Send(platform::InputEvent::Kind::kResized, c.dragged.width, c.dragged.height);
        EXPECT_EQ(Win()->GetClientSize(), c.want) << c.dragged.width << "x" << c.dragged.height;
        // The correction itself causes a resize event. The corrected size must pass unchanged, or
        // each correction would set off another.
        Send(platform::InputEvent::Kind::kResized, c.want.width, c.want.height);
        EXPECT_EQ(Win()->GetClientSize(), c.want);
    }
}

TEST_F(DisplayTest, OtherViewsComposeIntoAStagingFrame) {
    Start();
    ASSERT_EQ(Image()->Fill(0x00FF0000, nullptr), kGOk);
    const GRect corner{100, 50, 101, 51};
    // A single green pixel in a red image, to show exactly where the view begins.
    ASSERT_EQ(Image()->Fill(0x0000FF00, &corner), kGOk);
    // The same size as the frame, moved by 100,50. The green pixel lands at 0,0 and the last pixel
    // of the image, 799,599, at 699,549. The point 750,580 would be 850,630 in the image and lies
    // outside it.
    const GRect moved{100, 50, 900, 650};
    ASSERT_EQ(display->SetViewRect(&moved), kGOk);
    ASSERT_EQ(display->Draw(false), kGOk);
    EXPECT_EQ(Shown()->At(0, 0) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(Shown()->At(699, 549) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(Shown()->At(750, 580) & 0xFFFFFF, 0x000000u);  // uncovered: black

    // A half-size view is stretched, and presented every frame.
    const GRect half{0, 0, 400, 300};
    ASSERT_EQ(display->SetViewRect(&half), kGOk);
    ASSERT_EQ(display->Draw(false), kGOk);
    // Nothing is invalidated between the two draws, so the extra present comes from the stretched
    // view alone.
    const int presents = Shown()->presents;
    ASSERT_EQ(display->Draw(false), kGOk);
    EXPECT_EQ(Shown()->presents, presents + 1);
    EXPECT_EQ(Shown()->At(799, 599) & 0xFFFFFF, 0xFF0000u);

    // Begins at 2000, beyond the image's width of 800, so view and image have nothing in common.
    const GRect away{2000, 0, 2800, 600};
    ASSERT_EQ(display->SetViewRect(&away), kGOk);
    ASSERT_EQ(display->Draw(false), kGOk);
    EXPECT_EQ(Shown()->At(400, 300) & 0xFFFFFF, 0xFFFFFFu);  // nothing visible: white
}

TEST_F(DisplayTest, CopyScreenCopiesTheActiveImage) {
    display = ref_ptr<GLibDisplayDx9>(new GLibDisplayDx9);
    ref_ptr<IGBg> copy;
    ASSERT_EQ(CreateInstance(kClassGLibBg, copy), kGOk);
    // The display has not been initialised, so there is no image to copy yet.
    EXPECT_EQ(display->CopyScreen(copy.Get()), kGFail);
    Start();
    ASSERT_EQ(Image()->Fill(0x00ABCDEF, nullptr), kGOk);
    // The target was never given a size. The copy makes it 800 × 600, which the checks below rely
    // on.
    ASSERT_EQ(display->CopyScreen(copy.Get()), kGOk);
    int32_t w = 0, h = 0;
    ASSERT_EQ(copy->GetSize(&w, &h), kGOk);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    // Looks at the last pixel, so a copy that stopped early would be noticed.
    EXPECT_EQ(copy->GetBits()[800 * 600 - 1] & 0xFFFFFF, 0xABCDEFu);
}

// Stands for the sprite subsystem's fader: remembers the display it was made for.
class FakeFader : public GLibUnknown<IGSceneFader> {
public:
    FakeFader() { ++made; }
    void SetDisplay(IGDisplay* display) override { lastDisplay = display; }
    void Prepare() override {}
    void Start(IGFaderPlugin*, int32_t) override {}
    [[nodiscard]] GResult Stop() override { return kGOk; }
    bool IsPrepared() override { return false; }
    bool IsRunning() override { return false; }
    // Static, because the display has the object made by the registered factory and the test never
    // constructs one itself.
    static inline IGDisplay* lastDisplay = nullptr;
    static inline int made = 0;
};

TEST_F(DisplayTest, TheSceneFaderIsMadeByItsClassWithEachSurface) {
    FakeFader::made = 0;  // a repeated run starts counting again
    FakeFader::lastDisplay = nullptr;
    Start();
    // With no class registered for the fader, the display starts all the same and simply has none.
    EXPECT_EQ(display->GetSceneFader(), nullptr);
    ASSERT_EQ(GetInterfaceMng()->RegisterFactory(kClassGLibSceneFader, new GLibFactory<FakeFader>), kGOk);
    ASSERT_EQ(display->Draw(false), kGOk);
    EXPECT_EQ(FakeFader::made, 0);  // the surface stands: no new fader
    // A new size takes effect in the next Draw. That Draw makes a new surface, and the fader,
    // whose class is registered by now, comes with it.
    ASSERT_EQ(display->SetSurfaceSize(640, 480, 32), kGOk);
    ASSERT_EQ(display->Draw(false), kGOk);
    EXPECT_EQ(FakeFader::made, 1);
    EXPECT_EQ(FakeFader::lastDisplay, display.Get());
    IGSceneFader* first = display->GetSceneFader();
    EXPECT_NE(first, nullptr);
    int32_t w = 0;
    ASSERT_EQ(display->GetSurfaceSize(&w, nullptr, nullptr), kGOk);
    EXPECT_EQ(w, 640);
}

}  // namespace
