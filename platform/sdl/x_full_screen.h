#pragma once
#include <SDL.h>

namespace platform {

// On X11 SDL asks the window manager to make a window full screen and from then on takes
// its size for the display's. With no window manager nobody acts on the request: the
// window keeps its size and only its top-left part of the picture shows. Without a window
// manager the server applies a move and resize at once, so the window is put over its
// display here. Does nothing under a window manager and on other video drivers.
void CoverDisplayWithoutWindowManager(SDL_Window* window);

}  // namespace platform
