#pragma once
#include <deque>
#include <vector>

#include "platform/scripted/capture_presenter.h"
#include "platform/scripted/stepped_clock.h"
#include "platform/window_system.h"

namespace platform {

class ScriptedWindowSystem;

// The window system a headless run plays on (the bot and the tests): nothing reaches a
// screen, the frames are kept by capture presenters.

// A window that only remembers what it was told. The frame is a fixed border around
// the client area, as a window manager would draw it; like a real one, the manager may
// not have told the frame's size yet (frameKnown), and the window then reports its
// client area as its outer rectangle.
class ScriptedWindow final : public Window {
public:
    static constexpr Rect kFrame{4, 24, 4, 4};  // left, top, right, bottom border sizes

    ScriptedWindow(ScriptedWindowSystem& system, const WindowParams& params);
    ~ScriptedWindow() override;

    void SetCaption(const std::string& cp932) override { caption = cp932; }
    Rect GetRect() override;
    Point GetClientOrigin() override { return origin; }
    Size GetClientSize() override { return size; }
    void SetPosition(int32_t x, int32_t y) override { origin = {x + kFrame.left, y + kFrame.top}; }
    void SetClientSize(int32_t width, int32_t height) override { size = {width, height}; }
    void Show(bool show) override { visible = show; }
    bool IsVisible() override { return visible; }
    void SetTopmost(bool on) override { topmost = on; }
    void SetResizable(bool on) override { resizable = on; }
    void SetBordered(bool on) override { bordered = on; }
    bool SetFullscreen(FullscreenKind kind, const DisplayMode& mode) override;
    FullscreenKind GetFullscreen() override { return fullscreen; }
    void StackBelowActiveWindow() override { ++stackedBelowActive; }
    void Maximize() override { maximized = true, minimized = false; }
    void Minimize() override { minimized = true; }
    void Restore() override { maximized = false, minimized = false; }
    bool IsMinimized() override { return minimized; }
    bool IsMaximized() override { return maximized; }

    std::string caption;
    Point origin;
    Size size;
    bool visible = true;
    bool topmost = false;
    bool resizable = false;
    bool bordered = true;
    bool minimized = false;
    bool maximized = false;
    FullscreenKind fullscreen = FullscreenKind::kWindowed;
    DisplayMode fullscreenMode;
    bool refuseFullscreen = false;
    bool frameKnown = true;
    int stackedBelowActive = 0;

private:
    ScriptedWindowSystem& system_;
};

// Scripted events on a stepped clock: an event pushed for a later time is reported once the
// clock gets there, and waiting moves the clock to the next event or the time-out. Text
// and compositions that fall due while text input is off are dropped.
class ScriptedWindowSystem final : public WindowSystem {
public:
    explicit ScriptedWindowSystem(SteppedClock& clock) : clock_(clock) {}

    void Push(const InputEvent& event) { PushAt(clock_.NowMs(), event); }
    void PushAt(uint32_t timeMs, const InputEvent& event);
    size_t GetPendingCount() const { return events_.size(); }

    std::unique_ptr<Window> CreateWindow(const WindowParams& params) override;
    // A capture presenter, remembered in lastPresenter; null for the accelerated kind
    // unless acceleratedAvailable is set. It keeps the frames' pixels when keepFrames is set.
    std::unique_ptr<Presenter> CreatePresenter(Window& window, bool accelerated) override;
    bool PollEvent(InputEvent& out) override;
    bool WaitForEvent(uint32_t timeoutMs) override;
    void ShowCursor(bool shown) override { cursorShown = shown; }
    bool IsCursorShown() override { return cursorShown; }
    Point GetCursorPos() override { return cursor; }
    void SetCursorPos(Point screen) override { cursor = screen; }
    void SetMouseCapture(bool on) override { captured = on; }
    Rect GetVirtualScreen() override { return virtualScreen; }
    Size GetScreenSize() override { return screenSize; }
    std::vector<DisplayMode> GetDisplayModes() override { return modes; }
    DisplayMode GetDesktopMode() override { return desktopMode; }
    uint8_t VirtualKeyForChar(char c) override;
    void StartTextInput(const Rect& area) override { textInputOn = true, textInputArea = area; }
    void StopTextInput() override { textInputOn = false; }

    const std::vector<ScriptedWindow*>& GetWindows() const { return windows_; }

    bool cursorShown = true;
    Point cursor;
    bool captured = false;
    bool textInputOn = false;
    Rect textInputArea{};
    Rect virtualScreen{0, 0, 1920, 1080};
    Size screenSize{1920, 1080};
    DisplayMode desktopMode{1920, 1080, 32, 60};
    std::vector<DisplayMode> modes{{640, 480, 32, 60}, {800, 600, 16, 60}, {800, 600, 32, 60}, {1920, 1080, 32, 60}};
    bool canCreateWindows = true;
    bool acceleratedAvailable = false;
    bool keepFrames = true;
    CapturePresenter* lastPresenter = nullptr;  // dangles once its owner drops it
    int presentersMade = 0;
    int waitCount = 0;

private:
    friend class ScriptedWindow;
    struct Timed {
        uint32_t time;
        InputEvent event;
    };

    SteppedClock& clock_;
    std::deque<Timed> events_;
    std::vector<ScriptedWindow*> windows_;
};

}  // namespace platform
