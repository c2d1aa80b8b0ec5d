/*
 * Carries out the window operations through SDL, turning to the X11 helpers where the server or
 * the window manager has to be asked directly. Callers give and get the frame's position while SDL
 * works with the client area's, so GetRect and SetPosition convert between them with Borders. The
 * client origin is cached: calls that may move the window drop it first, and the window system's
 * pump count tells when it has aged. The object owns its SDL window and stays registered with the
 * window system for its whole life.
 */
#include "platform/sdl/sdl_window.h"

#include "platform/sdl/sdl_window_system.h"
#include "platform/sdl/x_full_screen.h"
#include "platform/sdl/x_window_manager.h"
#include "platform/text_encoding.h"

namespace platform {

SdlWindow::SdlWindow(SdlWindowSystem& system, SDL_Window* window) : system_(system), window_(window) {
    // Register reads the SDL window back through this object, so window_ has to be set by then.
    // The system keeps a plain pointer and must outlive the window.
    system_.Register(this);
}

SdlWindow::~SdlWindow() {
    // Must come before the window is destroyed: Unregister finds its entry by the SDL window's id,
    // and a missed entry would leave events pointing at a dead object.
    system_.Unregister(this);
    SDL_DestroyWindow(window_);
}

void SdlWindow::SetCaption(const std::string& cp932) { SDL_SetWindowTitle(window_, Cp932ToUtf8Lossy(cp932).c_str()); }

Rect SdlWindow::Borders() {
    if (const auto extents = XFrameExtents(window_)) return *extents;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return {};
    // SDL reports top before left, and Rect starts with left. The four values are border widths,
    // not corners.
    return {left, top, right, bottom};
}

Rect SdlWindow::GetRect() {
    const Point origin = GetClientOrigin();
    const Size size = GetClientSize();
    const Rect b = Borders();
    // A client of 640 by 480 at (105, 130) with borders 5, 30, 5, 5 gives the frame {100, 100,
    // 750, 615}.
    return {origin.x - b.left, origin.y - b.top, origin.x + size.width + b.right, origin.y + size.height + b.bottom};
}

Point SdlWindow::GetClientOrigin() {
    // Both tests are needed: Moved() covers what this object asks for, the pump count covers moves
    // made by the player or the window manager.
    if (origin_ && originPumps_ == system_.pumps_) return *origin_;
    originPumps_ = system_.pumps_;
    // The assignment is intended: an empty answer falls back to the position SDL has recorded, and
    // that is cached the same way.
    if (!(origin_ = XClientOrigin(window_))) {
        int x = 0, y = 0;
        SDL_GetWindowPosition(window_, &x, &y);
        origin_ = Point{x, y};
    }
    return *origin_;
}

Size SdlWindow::GetClientSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

// Without a window manager on X11 (and elsewhere), SDL places the client area, once it
// knows the frame; before that, the point is taken as the frame's, as for a new window.
void SdlWindow::SetPosition(int32_t x, int32_t y) {
    Moved();
    if (XMoveFrameThroughWindowManager(window_, x, y)) return;
    const Rect b = Borders();
    // The reverse of GetRect: a frame wanted at (100, 100) with a left border of 5 and a top
    // border of 30 puts the client area at (105, 130).
    SDL_SetWindowPosition(window_, x + b.left, y + b.top);
}

// SDL moves a window of a fixed size to the place it has recorded whenever it resizes it,
// even to the same size; that record may be behind the window manager's.
void SdlWindow::SetClientSize(int32_t width, int32_t height) {
    Moved();
    if (GetClientSize() != Size{width, height}) SDL_SetWindowSize(window_, width, height);
}

void SdlWindow::Show(bool visible) {
    Moved();
    if (visible) SDL_ShowWindow(window_);
    else SDL_HideWindow(window_);
}

// A minimised window is still one the player sees in the taskbar and brings back: showing
// it again would map it behind the window manager's back.
bool SdlWindow::IsVisible() { return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_SHOWN | SDL_WINDOW_MINIMIZED)) != 0; }

// Changes only the stacking, not the place, so the cached origin stays.
void SdlWindow::SetTopmost(bool topmost) { SDL_SetWindowAlwaysOnTop(window_, topmost ? SDL_TRUE : SDL_FALSE); }

void SdlWindow::SetResizable(bool resizable) {
    Moved();
    SDL_SetWindowResizable(window_, resizable ? SDL_TRUE : SDL_FALSE);
}

void SdlWindow::SetBordered(bool bordered) {
    Moved();
    SDL_SetWindowBordered(window_, bordered ? SDL_TRUE : SDL_FALSE);
}

bool SdlWindow::SetFullscreen(FullscreenKind kind, const DisplayMode& mode) {
    Moved();
    // Zero flags mean windowed, which is what remains when neither kind below matches.
    Uint32 flags = 0;
    if (kind == FullscreenKind::kDesktop) flags = SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (kind == FullscreenKind::kExclusive) {
        SDL_DisplayMode wanted{};
        wanted.w = mode.width;
        wanted.h = mode.height;
        wanted.refresh_rate = mode.refreshRate;
        wanted.format = mode.bitsPerPixel == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
        SDL_DisplayMode closest{};
        const int display = SDL_GetWindowDisplayIndex(window_);
        // A window whose display SDL cannot tell is matched against display 0. Without a mode that
        // fits, the call fails before the window was changed.
        if (!SDL_GetClosestDisplayMode(display < 0 ? 0 : display, &wanted, &closest)) return false;
        // SDL takes the mode for exclusive full screen from the window, so it is set before the
        // switch.
        if (SDL_SetWindowDisplayMode(window_, &closest) != 0) return false;
        flags = SDL_WINDOW_FULLSCREEN;
    }
    // Read before the switch, which may itself change the window's flags.
    const bool minimized = IsMinimized();
    if (SDL_SetWindowFullscreen(window_, flags) != 0) return false;
    if (minimized) {
        // A window of fixed size passes on its client size as it stands after the switch; a
        // resizable one passes none.
        const bool fixed = (SDL_GetWindowFlags(window_) & SDL_WINDOW_RESIZABLE) == 0;
        XTellWindowManagerFullScreen(window_, flags != 0,
                                     fixed ? std::optional<Size>(GetClientSize()) : std::nullopt);
    }
    if (kind == FullscreenKind::kDesktop) CoverDisplayWithoutWindowManager(window_);
    return true;
}

FullscreenKind SdlWindow::GetFullscreen() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    // The desktop flag contains the bit of SDL_WINDOW_FULLSCREEN, so the whole mask is compared,
    // and first: testing for any common bit would report exclusive mode as desktop.
    if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP) return FullscreenKind::kDesktop;
    if (flags & SDL_WINDOW_FULLSCREEN) return FullscreenKind::kExclusive;
    return FullscreenKind::kWindowed;
}

void SdlWindow::StackBelowActiveWindow() { XStackBelowActiveWindow(window_); }

void SdlWindow::Maximize() {
    Moved();
    SDL_MaximizeWindow(window_);
}
void SdlWindow::Minimize() {
    Moved();
    SDL_MinimizeWindow(window_);
}
void SdlWindow::Restore() {
    Moved();
    SDL_RestoreWindow(window_);
}
// These read SDL's record, which follows the window's events, so a request just made may not show
// here yet.
bool SdlWindow::IsMinimized() { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }
bool SdlWindow::IsMaximized() { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0; }

}  // namespace platform
