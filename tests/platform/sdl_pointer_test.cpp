// The pointer as the player reads it, under an X server of the test's own, when something
// moves it through the XTEST extension without a click, as xdotool, remote desktops and
// accessibility tools do.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/platform.h"
#include "platform/testing/xvfb_server.h"

#if defined(BROVEL_SANITIZED)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// XTEST's fake motion, reached through the system's own libraries.
class FakePointer {
public:
    FakePointer() {
        x11_ = dlopen("libX11.so.6", RTLD_NOW);
        xtst_ = dlopen("libXtst.so.6", RTLD_NOW);
        if (!x11_ || !xtst_) return;
        open_ = reinterpret_cast<void* (*)(const char*)>(dlsym(x11_, "XOpenDisplay"));
        close_ = reinterpret_cast<int (*)(void*)>(dlsym(x11_, "XCloseDisplay"));
        flush_ = reinterpret_cast<int (*)(void*)>(dlsym(x11_, "XFlush"));
        motion_ = reinterpret_cast<int (*)(void*, int, int, int, unsigned long)>(dlsym(xtst_, "XTestFakeMotionEvent"));
        if (open_ && close_ && flush_ && motion_) display_ = open_(nullptr);
    }
    ~FakePointer() {
        if (display_) close_(display_);
        if (xtst_) dlclose(xtst_);
        if (x11_) dlclose(x11_);
    }
    bool IsReady() const { return display_ != nullptr; }
    void MoveTo(int x, int y) {
        motion_(display_, -1, x, y, 0);
        flush_(display_);
    }

private:
    void* x11_ = nullptr;
    void* xtst_ = nullptr;
    void* (*open_)(const char*) = nullptr;
    int (*close_)(void*) = nullptr;
    int (*flush_)(void*) = nullptr;
    int (*motion_)(void*, int, int, int, unsigned long) = nullptr;
    void* display_ = nullptr;
};

TEST(SdlPointerTest, ThePointerMovedThroughXtestIsWhereTheWindowsOwnEventsPutIt) {
    std::string why;
    auto server = platform::XvfbServer::Start(why);
    if (!server) GTEST_SKIP() << why;
#if defined(BROVEL_SANITIZED)
    // On X11, SDL's input-method support starts libdbus, whose allocations stay until the
    // process ends: not ours to free.
    __lsan::ScopedDisabler keptByLibdbus;
#endif
    FakePointer pointer;
    if (!pointer.IsReady()) GTEST_SKIP() << "no XTEST on " << server->GetDisplay();
    {
        std::unique_ptr<platform::Platform> sdl = platform::CreateSdlPlatform();
        platform::SetPlatform(sdl.get());
        platform::WindowParams params;
        params.x = 40;
        params.y = 30;
        params.width = 200;
        params.height = 150;
        auto window = sdl->GetPump().CreateWindow(params);
        ASSERT_NE(window, nullptr);
        platform::WindowSystem& system = sdl->GetWindowSystem();
        const platform::Point origin = window->GetClientOrigin();
        // Onto the window, then to its bottom edge; a button is never pressed.
        for (const platform::Point client : {platform::Point{50, 60}, platform::Point{120, 149}}) {
            const platform::Point screen{origin.x + client.x, origin.y + client.y};
            pointer.MoveTo(screen.x, screen.y);
            // The events come from the server; a generous bound for a loaded machine.
            platform::Point seen{-1, -1};
            for (int i = 0; i < 400 && !(seen == screen); ++i) {
                platform::InputEvent event;
                while (system.PollEvent(event)) {
                }
                seen = system.GetCursorPos();
                if (!(seen == screen)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            EXPECT_EQ(seen.x, screen.x);
            EXPECT_EQ(seen.y, screen.y);
        }
        window.reset();
        platform::SetPlatform(nullptr);
    }
}

}  // namespace
