// The display on the SDL platform under a real window manager (openbox on an X server of
// the test's own), watched from the server's side as a player's desktop shows it: turning
// to another program, minimising, and going to full screen and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"
#include "imaging/glib_bg.h"
#include "platform/platform.h"
#include "platform/testing/openbox.h"
#include "platform/testing/x_desktop.h"
#include "platform/testing/xvfb_server.h"
#include "runtime/glib_display_dx9.h"
#include "runtime/glib_draw_target_2d.h"
#include "runtime/glib_window.h"
#include "runtime_fixture.h"

#if defined(BROVEL_SANITIZED)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using platform::XDesktop;

constexpr char kGameCaption[] = "brovel game";
constexpr char kOtherCaption[] = "another program";
constexpr int32_t kWidth = 800, kHeight = 600;
constexpr char kNoAcceleratedPresenter[] = "the accelerated presenter does not start under Xvfb";

// A frame as the frame step runs it: the display draws, then the window's messages are
// handled until the next frame is due.
constexpr uint32_t kFrameMs = 16;
// The bound of every wait for the window manager, in frames (some ten seconds; a frame
// that switches the mode takes longer).
constexpr int kWaitFrames = 600;
// How long a state must last once reached: a second.
constexpr int kSettleFrames = 60;
// Where the game's frame is, in a window, unless a test puts it elsewhere.
constexpr platform::Point kPlace{100, 80};

std::string Text(const std::optional<platform::Point>& p) {
    return p ? "(" + std::to_string(p->x) + ", " + std::to_string(p->y) + ")" : "nowhere";
}

std::string Text(XDesktop::State state) {
    switch (state) {
    case XDesktop::State::kNormal: return "normal";
    case XDesktop::State::kIconic: return "minimised";
    case XDesktop::State::kNone: break;
    }
    return "unmanaged";
}

class DisplayUnderWindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        server_ = platform::XvfbServer::Start(why);
        if (!server_) GTEST_SKIP() << why;
        openbox_ = platform::Openbox::Start(why);
        if (!openbox_) GTEST_SKIP() << why;
        desktop.emplace();
        ASSERT_TRUE(desktop->IsReady());
#if defined(BROVEL_SANITIZED)
        // On X11, SDL's input-method support starts libdbus, whose allocations stay until
        // the process ends: not ours to free.
        keptByLibdbus_.emplace();
#endif
        platform_ = platform::CreateSdlPlatform();
        platform::SetPlatform(platform_.get());
        runtime_test::RegisterDisplayClasses();
    }
    // SDL and the test's own connection let go of the server before openbox and the server go.
    void TearDown() override {
        desktop.reset();
        if (display) (void)display->Term();  // teardown
        display.Release();
        window.Release();
        other_.reset();
        platform::SetPlatform(nullptr);
        platform_.reset();
    }

    // The game's window with its frame there, and the display on it in a window, with the
    // presenter of that mode; the window manager has framed it and made it active.
    void Start(platform::Point place, int32_t presenterMode = kPresenterSoftware) {
        ASSERT_EQ(CreateInstance(kClassGLibWindow, window), kGOk);
        ASSERT_EQ(window->Create(kGameCaption, GLibDisplayDx9::kOwnWindowStyle, place.x, place.y, kWidth, kHeight,
                                 nullptr),
                  kGOk);
        display = ref_ptr<GLibDisplayDx9>(new GLibDisplayDx9);
        ASSERT_EQ(display->Init(window.Get(), kWidth, kHeight, 32, 0, kWidth, kHeight, 32, presenterMode), kGOk);
        ASSERT_TRUE(FramesUntil([&] { return (game = desktop->FindWindow(kGameCaption)) != 0; }))
            << "the window manager never took the game's window";
        desktop->Activate(game);
        ASSERT_TRUE(FramesUntil([&] {
            return desktop->ActiveWindow() == game && IsFramed() && desktop->FrameOrigin(game) == place;
        })) << "the game's window was never framed and active at " << Text(place) << " (its frame is at "
            << Text(desktop->FrameOrigin(game)) << ")";
    }
    // The software presenter always starts; the accelerated one needs GL on the server.
    bool PresenterStarted(int32_t presenterMode) {
        return presenterMode == kPresenterSoftware || display->GetPresenter() != nullptr;
    }
    // A window of another program, partly under the game's.
    void OpenOther() {
        platform::WindowParams params;
        params.caption = kOtherCaption;
        params.x = 20;
        params.y = 20;
        params.width = 200;
        params.height = 150;
        other_ = platform_->GetPump().CreateWindow(params);
        ASSERT_NE(other_, nullptr);
        ASSERT_TRUE(FramesUntil([&] { return (other = desktop->FindWindow(kOtherCaption)) != 0; }))
            << "the window manager never took the other window";
    }

    void Frame() {
        if (display) (void)display->Draw(true);  // infallible
        platform::MessagePump& pump = platform_->GetPump();
        pump.WaitUntil(pump.GetClock().NowMs() + kFrameMs);
        platform::Message message;
        while (pump.Peek(message)) pump.Dispatch(message);
    }
    // Runs frames until done holds; false when it does not within the bound.
    template <typename Done>
    bool FramesUntil(Done done, int frames = kWaitFrames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) Frame();
    }

    void SetFullScreen(bool on) { ASSERT_EQ(display->SetScreenMode(kWidth, kHeight, 32, on ? 1 : 0), kGOk); }
    bool DisplayIsFullScreen() {
        uint8_t fullscreen = 0;
        (void)display->GetScreenMode(nullptr, nullptr, nullptr, &fullscreen);  // infallible
        return fullscreen != 0;
    }
    bool IsFramed() { return desktop->FrameExtents(game).top > 0; }

    ref_ptr<IGWindow> window;
    ref_ptr<GLibDisplayDx9> display;
    // Opened once the server runs.
    std::optional<XDesktop> desktop;
    unsigned long game = 0;
    unsigned long other = 0;

private:
    std::unique_ptr<platform::XvfbServer> server_;
    std::unique_ptr<platform::Openbox> openbox_;
#if defined(BROVEL_SANITIZED)
    std::optional<__lsan::ScopedDisabler> keptByLibdbus_;
#endif
    std::unique_ptr<platform::Platform> platform_;
    GLibInterfaceMng manager_;
    std::unique_ptr<platform::Window> other_;
};

// Either presenter: the window is resizable with the accelerated one.
class EachPresenterTest : public DisplayUnderWindowManagerTest, public ::testing::WithParamInterface<int32_t> {};

// The player turns to another program while the game is full screen: the game goes back to
// its window at its place, which stays behind that program, and that program keeps the
// keyboard.
TEST_P(EachPresenterTest, TurningToAnotherProgramLeavesTheGameInAWindowBehindIt) {
    OpenOther();
    Start(kPlace, GetParam());
    if (!PresenterStarted(GetParam())) GTEST_SKIP() << kNoAcceleratedPresenter;
    SetFullScreen(true);
    ASSERT_TRUE(FramesUntil([&] { return desktop->IsFullScreen(game) && desktop->ActiveWindow() == game; }))
        << "the game never went full screen";

    desktop->Activate(other);
    auto otherInFront = [&] {
        const std::vector<unsigned long> stacking = desktop->Stacking();
        const auto g = std::find(stacking.begin(), stacking.end(), game);
        const auto o = std::find(stacking.begin(), stacking.end(), other);
        return g != stacking.end() && o != stacking.end() && g < o;
    };
    // Until it is all so, then a second more.
    FramesUntil([&] {
        return !DisplayIsFullScreen() && !desktop->IsFullScreen(game) && IsFramed() && otherInFront() &&
               desktop->ActiveWindow() == other && desktop->FrameOrigin(game) == kPlace;
    });
    RunFrames(kSettleFrames);
    EXPECT_FALSE(DisplayIsFullScreen());
    EXPECT_FALSE(desktop->IsFullScreen(game)) << "the window manager still holds the game full screen";
    EXPECT_TRUE(IsFramed());
    EXPECT_TRUE(otherInFront()) << "the game's window stands above the other program";
    EXPECT_EQ(desktop->ActiveWindow(), other) << "the other program lost the keyboard";
    EXPECT_EQ(Text(desktop->FrameOrigin(game)), Text(kPlace));
}

// Every return from full screen to a window puts the frame back where it was, however often
// the player goes there and back.
TEST_P(EachPresenterTest, EveryReturnFromFullScreenPutsTheFrameBack) {
    // A place that went wrong came up within a few trips.
    constexpr int kTrips = 20;
    const platform::Point place{300, 300};
    Start(place, GetParam());
    if (!PresenterStarted(GetParam())) GTEST_SKIP() << kNoAcceleratedPresenter;
    for (int trip = 1; trip <= kTrips; ++trip) {
        SCOPED_TRACE("round trip " + std::to_string(trip));
        SetFullScreen(true);
        ASSERT_TRUE(FramesUntil([&] { return desktop->IsFullScreen(game) && !IsFramed(); }))
            << "the game never went full screen";
        SetFullScreen(false);
        // Until it is back, then a few frames more.
        FramesUntil([&] { return !desktop->IsFullScreen(game) && IsFramed() && desktop->FrameOrigin(game) == place; });
        RunFrames(10);
        ASSERT_TRUE(IsFramed());
        ASSERT_EQ(Text(desktop->FrameOrigin(game)), Text(place));
    }
}

INSTANTIATE_TEST_SUITE_P(Presenters, EachPresenterTest,
                         ::testing::Values(kPresenterSoftware, kPresenterAccelerated),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return std::string(info.param == kPresenterSoftware ? "Software" : "Accelerated");
                         });

// The player minimises the game, in full screen or in a window: it stays minimised, a
// full-screen game leaving full screen with its size fixed again, until the player brings
// it back; then it is a framed window at its place, held full screen by nobody.
struct MinimiseCase {
    const char* name;
    bool fullScreen;
    int32_t presenterMode;
};

class MinimisedGameTest : public DisplayUnderWindowManagerTest, public ::testing::WithParamInterface<MinimiseCase> {};

TEST_P(MinimisedGameTest, StaysMinimisedAndComesBackFramedAtItsPlace) {
    const MinimiseCase& c = GetParam();
    Start(kPlace, c.presenterMode);
    if (!PresenterStarted(c.presenterMode)) GTEST_SKIP() << kNoAcceleratedPresenter;
    if (c.fullScreen) {
        SetFullScreen(true);
        ASSERT_TRUE(FramesUntil([&] { return desktop->IsFullScreen(game); })) << "the game never went full screen";
    }

    desktop->Minimize(game);
    // Until it is so, then a second more.
    FramesUntil([&] { return desktop->GetState(game) == XDesktop::State::kIconic; });
    RunFrames(kSettleFrames);
    ASSERT_EQ(Text(desktop->GetState(game)), "minimised");
    if (c.fullScreen) {
        EXPECT_FALSE(DisplayIsFullScreen());
        // Whether the manager still holds it full screen shows once it shows it again.
        const std::optional<platform::Size> fixed = desktop->FixedSize(game);
        EXPECT_TRUE(fixed && *fixed == (platform::Size{kWidth, kHeight})) << "the window's size is not fixed again";
    }

    desktop->Activate(game);
    FramesUntil([&] {
        return desktop->GetState(game) == XDesktop::State::kNormal && IsFramed() &&
               desktop->FrameOrigin(game) == kPlace;
    });
    EXPECT_EQ(Text(desktop->GetState(game)), "normal") << "the game did not come back";
    EXPECT_TRUE(IsFramed());
    EXPECT_FALSE(desktop->IsFullScreen(game)) << "the window manager still holds the game full screen";
    EXPECT_EQ(Text(desktop->FrameOrigin(game)), Text(kPlace));
}

INSTANTIATE_TEST_SUITE_P(Modes, MinimisedGameTest,
                         ::testing::Values(MinimiseCase{"FullScreen", true, kPresenterSoftware},
                                           MinimiseCase{"WindowedAccelerated", false, kPresenterAccelerated}),
                         [](const ::testing::TestParamInfo<MinimiseCase>& info) { return info.param.name; });

}  // namespace
