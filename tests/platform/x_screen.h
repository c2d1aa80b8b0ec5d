#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>

#include "platform/geometry.h"

namespace platform_testing {

// The X server as a client of its own sees it, apart from SDL: a window's real place and
// size, and the pixels on the screen. Xlib through the system's library; X's own headers
// stay in its source, away from the tests' names.
class XScreen {
public:
    XScreen();
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    bool IsReady() const;
    // Where the window is on the screen and its size, once the server has done all that
    // SDL asked of it; empty when it cannot be told.
    platform::Rect Geometry(SDL_Window* window);
    // The colour shown at a point of the screen (0xRRGGBB), once the server has done all
    // that SDL asked of the window.
    uint32_t At(SDL_Window* window, int32_t x, int32_t y);
    // Destroys the window from this connection, as another client can (xdotool windowclose),
    // once the server has done all that SDL asked of it.
    void Destroy(SDL_Window* window);
    // Moves the window from this connection, as another client can, once the server has
    // done all that SDL asked of it; SDL hears of it only when it next reads its events.
    void Move(SDL_Window* window, int32_t x, int32_t y);
    // The top-level window that names the window of that X id as its owner
    // (WM_TRANSIENT_FOR), as a box shown for it does; 0 when there is none.
    unsigned long FindOwnedBy(unsigned long owner);

private:
    struct Xlib;
    std::unique_ptr<Xlib> xlib_;
};

}  // namespace platform_testing
