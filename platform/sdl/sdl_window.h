#pragma once
#include <SDL.h>

#include <optional>

#include "platform/window.h"

namespace platform {

class SdlWindowSystem;

// A window on SDL. Sizes are the client area's; positions are the frame's, as a new window
// is placed by the window manager. The frame's size comes from the window manager's
// border sizes, which it reports some time after the window appeared (zero until then).
class SdlWindow final : public Window {
public:
    SdlWindow(SdlWindowSystem& system, SDL_Window* window);
    ~SdlWindow() override;

    SDL_Window* GetSdlWindow() const { return window_; }

    void SetCaption(const std::string& cp932) override;
    Rect GetRect() override;
    Point GetClientOrigin() override;
    Size GetClientSize() override;
    void SetPosition(int32_t x, int32_t y) override;
    void SetClientSize(int32_t width, int32_t height) override;
    void Show(bool visible) override;
    bool IsVisible() override;
    void SetTopmost(bool topmost) override;
    void SetResizable(bool resizable) override;
    void SetBordered(bool bordered) override;
    bool SetFullscreen(FullscreenKind kind, const DisplayMode& mode) override;
    FullscreenKind GetFullscreen() override;
    void StackBelowActiveWindow() override;
    void Maximize() override;
    void Minimize() override;
    void Restore() override;
    bool IsMinimized() override;
    bool IsMaximized() override;

private:
    // Left, top, right, bottom border sizes; zero when the window manager does not say.
    Rect Borders();
    // What the window asks of the server or its manager may move it: its place is read anew.
    void Moved() { origin_.reset(); }

    SdlWindowSystem& system_;
    SDL_Window* window_;
    // The client area's place, read from the server at most once between two looks at the
    // window system's events: the pointer is mapped with it many times a frame.
    std::optional<Point> origin_;
    uint64_t originPumps_ = 0;
};

}  // namespace platform
