#pragma once
#include <SDL.h>

#include <optional>

#include "platform/geometry.h"

namespace platform {

// What the window needs of an X window manager beyond what SDL asks of it. Each does
// nothing (or answers empty) on other video drivers.

// Where the server has the client area now. SDL's own record can lag behind: it takes a
// move as news only when it differs from the previous notification, not from what SDL
// last recorded, so after its own waits it may keep a place the window has left.
std::optional<Point> XClientOrigin(SDL_Window* window);

// The frame's border sizes as the window manager last set them (left, top, right, bottom);
// zero when it has set none.
std::optional<Rect> XFrameExtents(SDL_Window* window);

// Asks the window manager to put the frame's top-left corner there and waits a moment
// for it. A move asked for through the server is taken by some managers as the client
// area's place, or refused when it equals the client area's present place (an old
// client's mistake they watch for); the desktop conventions' own request says which
// corner is meant. False without a window manager: then the server moves the window.
bool XMoveFrameThroughWindowManager(SDL_Window* window, int32_t x, int32_t y);

// Puts the window right below the active one, without activating it: a window that
// leaves full screen because the player turned to another program is raised by SDL's
// resizes and would cover that program. Nothing when it is the active one itself.
void XStackBelowActiveWindow(SDL_Window* window);

// SDL tells the window manager of a change of full screen only while the window is
// mapped; a minimised window is not, and the manager would keep it full screen. Leaving
// full screen, a window of a fixed size (fixedSize, else empty) gets that size back in its
// hints, which SDL also lifts only while the window is mapped.
void XTellWindowManagerFullScreen(SDL_Window* window, bool fullscreen, const std::optional<Size>& fixedSize);

}  // namespace platform
