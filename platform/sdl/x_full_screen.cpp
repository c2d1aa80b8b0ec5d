/*
 * Places and raises a window over its display's bounds with direct Xlib requests.
 */
#include "platform/sdl/x_full_screen.h"

#include "platform/sdl/x_lib.h"

namespace platform {

void CoverDisplayWithoutWindowManager(SDL_Window* window) {
    const auto x = XWindowOf(window);
    if (!x || XHasWindowManager(*x)) return;
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) != 0) return;
    const XLib& xlib = XLib::Get();
    xlib.moveResize(x->display, x->window, bounds.x, bounds.y, unsigned(bounds.w), unsigned(bounds.h));
    xlib.raise(x->display, x->window);
    // Waits until the server has handled both requests; False keeps queued events for SDL.
    xlib.sync(x->display, False);
}

}  // namespace platform
