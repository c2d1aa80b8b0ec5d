// The SDL presenters for real: the window-surface presenter on SDL's dummy video driver
// and under an Xvfb server of the test's own, and the GPU renderer under Xvfb (the X tests
// are skipped without Xvfb or GL).
#include "platform/sdl/sdl_presenter.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_surface_presenter.h"
#include "platform/sdl/sdl_window.h"
#include "platform/testing/xvfb_server.h"
#include "tests/platform/x_screen.h"

#if defined(BROVEL_SANITIZED)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

constexpr uint32_t kRgb = 0x00FFFFFF;

// A frame whose alpha byte is zero, as the engine's opaque images leave it.
struct Frame {
    Frame(int32_t w, int32_t h, uint32_t colour) : width(w), height(h), pixels(size_t(w) * h, colour) {}
    platform::FrameView View() const { return {pixels.data(), width, height, width * 4}; }
    void Fill(const platform::Rect& r, uint32_t colour) {
        for (int32_t y = r.top; y < r.bottom; ++y)
            for (int32_t x = r.left; x < r.right; ++x) pixels[size_t(y) * width + x] = colour;
    }
    int32_t width, height;
    std::vector<uint32_t> pixels;
};

// A window of the client size on the installed SDL platform, and its presenter.
class SdlPresenterTest : public ::testing::Test {
protected:
    void Open(bool accelerated, int32_t width, int32_t height) {
        platform_ = platform::CreateSdlPlatform();
        platform::SetPlatform(platform_.get());
        platform::WindowParams params;
        params.width = width;
        params.height = height;
        window_ = platform_->GetPump().CreateWindow(params);
        ASSERT_NE(window_, nullptr);
        presenter_ = platform_->GetWindowSystem().CreatePresenter(*window_, accelerated);
    }
    // An X server for this test; SDL lets go of it before it goes (TearDown). False, with
    // the reason in why, when none comes up.
    bool StartX(std::string& why) {
        server_ = platform::XvfbServer::Start(why);
        if (!server_) return false;
#if defined(BROVEL_SANITIZED)
        // On X11, SDL's input-method support starts libdbus, whose allocations stay until
        // the process ends: not ours to free. The dummy-driver tests cover our own code.
        keptByLibdbus_.emplace();
#endif
        return true;
    }
    void TearDown() override {
        presenter_.reset();
        window_.reset();
        platform::SetPlatform(nullptr);
        platform_.reset();
        server_.reset();
    }

    SDL_Window* SdlWindow() { return static_cast<platform::SdlWindow*>(window_.get())->GetSdlWindow(); }
    platform::SdlPresenter* Sdl() { return dynamic_cast<platform::SdlPresenter*>(presenter_.get()); }
    platform::SdlSurfacePresenter* Surface() {
        return dynamic_cast<platform::SdlSurfacePresenter*>(presenter_.get());
    }
    uint32_t At(int32_t x, int32_t y) const { return shown_[size_t(y) * size_.width + x] & kRgb; }
    void ReadBack() {
        const bool read = Surface() ? Surface()->ReadBack(shown_, size_) : Sdl()->ReadBack(shown_, size_);
        ASSERT_TRUE(read);
    }

    std::unique_ptr<platform::XvfbServer> server_;
#if defined(BROVEL_SANITIZED)
    std::optional<__lsan::ScopedDisabler> keptByLibdbus_;
#endif
    std::unique_ptr<platform::Platform> platform_;
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<platform::Presenter> presenter_;
    std::vector<uint32_t> shown_;
    platform::Size size_;
};

TEST_F(SdlPresenterTest, SoftwarePresenterShowsTheFrameLetterboxedAndCopiesOnlyTheChangedPart) {
    Open(false, 160, 100);
    ASSERT_NE(Surface(), nullptr);
    Frame frame(80, 60, 0x00102030);
    frame.Fill({0, 0, 1, 1}, 0x00FF0000);
    const platform::Rect box{40, 20, 120, 80};  // one to one, black around
    ASSERT_TRUE(presenter_->Present(frame.View(), {0, 0, 1, 1}, box));  // a new surface: all of it
    ReadBack();
    EXPECT_EQ(size_, (platform::Size{160, 100}));
    EXPECT_EQ(At(40, 20), 0xFF0000u);
    EXPECT_EQ(At(119, 79), 0x102030u);
    EXPECT_EQ(At(39, 50), 0u);
    EXPECT_EQ(At(80, 80), 0u);

    // Only the changed rectangle is copied; the rest stays as it was shown.
    frame.Fill({0, 0, 80, 60}, 0x00445566);
    ASSERT_TRUE(presenter_->Present(frame.View(), {10, 10, 20, 20}, box));
    ReadBack();
    EXPECT_EQ(At(40 + 15, 20 + 15), 0x445566u);
    EXPECT_EQ(At(40 + 30, 20 + 30), 0x102030u);
    // Nothing changed: nothing is copied.
    ASSERT_TRUE(presenter_->Present(frame.View(), {}, box));
    ReadBack();
    EXPECT_EQ(At(40 + 30, 20 + 30), 0x102030u);

    // Another destination paints everything anew; scaled, each pixel is the nearest one.
    frame.Fill({0, 0, 40, 60}, 0x00778899);
    ASSERT_TRUE(presenter_->Present(frame.View(), {}, {0, 0, 160, 120}));
    ReadBack();
    EXPECT_EQ(At(79, 20), 0x778899u);
    EXPECT_EQ(At(80, 20), 0x445566u);
    // A changed part scaled shows where the whole frame scaled would show it.
    frame.Fill({40, 0, 41, 1}, 0x00ABCDEF);
    ASSERT_TRUE(presenter_->Present(frame.View(), {40, 0, 41, 1}, {0, 0, 160, 120}));
    ReadBack();
    EXPECT_EQ(At(79, 0), 0x778899u);
    EXPECT_EQ(At(80, 0), 0xABCDEFu);
    EXPECT_EQ(At(81, 1), 0xABCDEFu);
    EXPECT_EQ(At(82, 1), 0x445566u);
    EXPECT_EQ(At(80, 2), 0x445566u);
}

TEST_F(SdlPresenterTest, AcceleratedPresenterIsRefusedOnTheDummyDriver) {
    Open(true, 160, 100);
    EXPECT_EQ(presenter_, nullptr);
}

TEST_F(SdlPresenterTest, SoftwarePresenterMakesNoGlContextUnderX) {
    std::string why;
    if (!StartX(why)) GTEST_SKIP() << "no X server: " << why;
    Open(false, 320, 200);
    ASSERT_NE(Surface(), nullptr);
    Frame frame(320, 200, 0x00208040);
    ASSERT_TRUE(presenter_->Present(frame.View(), {0, 0, 320, 200}, {0, 0, 320, 200}));
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
    ReadBack();
    EXPECT_EQ(At(160, 100), 0x208040u);
}

TEST_F(SdlPresenterTest, AcceleratedPresenterDrawsUnderXvfb) {
    std::string why;
    if (!StartX(why)) GTEST_SKIP() << "no X server for the GPU presenter: " << why;
    Open(true, 320, 200);
    if (!presenter_) GTEST_SKIP() << "no GL renderer under Xvfb on " << server_->GetDisplay();
    ASSERT_NE(Sdl(), nullptr);
    EXPECT_TRUE(Sdl()->IsAccelerated());
    Frame frame(80, 50, 0x00208040);
    const platform::Rect box{40, 0, 280, 200};  // 3 × scale, filtered, bars left and right
    ASSERT_TRUE(presenter_->Present(frame.View(), {0, 0, 80, 50}, box));
    ReadBack();
    EXPECT_EQ(size_, (platform::Size{320, 200}));
    EXPECT_EQ(At(160, 100), 0x208040u);
    EXPECT_EQ(At(10, 100), 0u);
    EXPECT_EQ(At(300, 100), 0u);

    frame.Fill({0, 0, 80, 50}, 0x00FFFFFF);
    frame.Fill({30, 20, 50, 30}, 0x000000FF);
    ASSERT_TRUE(presenter_->Present(frame.View(), {30, 20, 50, 30}, box));
    ReadBack();
    EXPECT_EQ(At(40 + 40 * 3 + 1, 25 * 4 + 2), 0x0000FFu);  // frame (40, 25), changed
    EXPECT_EQ(At(60, 30), 0x208040u);   // outside the changed part: as before
}

// Xvfb runs no window manager: nobody acts on the full-screen request, and the window is
// put over the screen by the player itself. The whole frame shows, letterboxed into the
// screen (1024 x 768 with a 16:10 frame: bars above and below), on either presenter; back
// in a window the window has its own size again.
class FullScreenWithoutWindowManagerTest : public SdlPresenterTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FullScreenWithoutWindowManagerTest, ShowsTheWholeFrameLetterboxedOverTheScreen) {
    std::string why;
    if (!StartX(why)) GTEST_SKIP() << "no X server: " << why;
    Open(GetParam(), 200, 150);
    if (!presenter_) GTEST_SKIP() << "no GL renderer under Xvfb on " << server_->GetDisplay();
    platform_testing::XScreen screen;
    ASSERT_TRUE(screen.IsReady());
    ASSERT_TRUE(window_->SetFullscreen(platform::FullscreenKind::kDesktop, {}));
    const platform::Rect real = screen.Geometry(SdlWindow());
    EXPECT_EQ(real, (platform::Rect{0, 0, 1024, 768}));
    EXPECT_EQ(window_->GetClientSize(), (platform::Size{real.Width(), real.Height()}));

    Frame frame(160, 100, 0x00208040);
    frame.Fill({0, 0, 1, 1}, 0x00FF0000);
    frame.Fill({159, 0, 160, 1}, 0x0000FF00);
    frame.Fill({0, 99, 1, 100}, 0x000000FF);
    frame.Fill({159, 99, 160, 100}, 0x00FFFFFF);
    const platform::Rect box{0, 64, 1024, 704};  // 6.4 times the frame
    // As the display does: the window's events, then one present of the whole frame.
    platform::Size reported;
    platform::InputEvent event;
    while (platform_->GetWindowSystem().PollEvent(event))
        if (event.kind == platform::InputEvent::Kind::kResized) reported = {event.x, event.y};
    EXPECT_EQ(reported, (platform::Size{1024, 768}));
    ASSERT_TRUE(presenter_->Present(frame.View(), {0, 0, 160, 100}, box));
    EXPECT_EQ(screen.At(SdlWindow(), 1, 65), 0xFF0000u);
    EXPECT_EQ(screen.At(SdlWindow(), 1022, 65), 0x00FF00u);
    EXPECT_EQ(screen.At(SdlWindow(), 1, 702), 0x0000FFu);
    EXPECT_EQ(screen.At(SdlWindow(), 1022, 702), 0xFFFFFFu);
    EXPECT_EQ(screen.At(SdlWindow(), 512, 384), 0x208040u);
    EXPECT_EQ(screen.At(SdlWindow(), 512, 30), 0u);
    EXPECT_EQ(screen.At(SdlWindow(), 512, 740), 0u);

    ASSERT_TRUE(window_->SetFullscreen(platform::FullscreenKind::kWindowed, {}));
    window_->SetClientSize(200, 150);
    const platform::Rect back = screen.Geometry(SdlWindow());
    EXPECT_EQ(back.Width(), 200);
    EXPECT_EQ(back.Height(), 150);
}

// The window's place is the one the server has, not SDL's record of it, which lags behind
// another client's move (as a window manager's) until SDL reads its events, and sometimes
// longer; a resize to the size the window has moves nothing.
TEST_F(SdlPresenterTest, TheWindowIsWhereTheServerHasItAndASameSizeResizeLeavesItThere) {
    std::string why;
    if (!StartX(why)) GTEST_SKIP() << "no X server: " << why;
    Open(false, 200, 150);
    platform_testing::XScreen screen;
    ASSERT_TRUE(screen.IsReady());
    window_->SetPosition(40, 30);
    EXPECT_EQ(screen.Geometry(SdlWindow()), (platform::Rect{40, 30, 240, 180}));

    screen.Move(SdlWindow(), 300, 200);
    EXPECT_EQ(window_->GetClientOrigin(), (platform::Point{300, 200}));
    EXPECT_EQ(window_->GetRect(), (platform::Rect{300, 200, 500, 350}));
    window_->SetClientSize(200, 150);
    EXPECT_EQ(screen.Geometry(SdlWindow()), (platform::Rect{300, 200, 500, 350}));
}

INSTANTIATE_TEST_SUITE_P(Presenters, FullScreenWithoutWindowManagerTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Gpu" : "WindowSurface");
                         });

}  // namespace
