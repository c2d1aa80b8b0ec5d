#pragma once
#include <SDL.h>

namespace platform {

// A box that belongs to the game's window is part of the game: the focus it takes from
// that window and gives back is no loss of the application's focus, which the engine
// answers by leaving full screen. Here the box is another client of the display (zenity,
// or the process SDL's own box runs in), so the window reports a loss and, once the box
// has gone, a gain. Held across the box: when the window had the focus before and has it
// back afterwards, that pair never reaches the engine. When the focus went elsewhere (the
// player turned to another program), the loss is real and stays.
class FocusLentToBox {
public:
    // Null when the box belongs to no window.
    explicit FocusLentToBox(SDL_Window* owner);
    ~FocusLentToBox();
    FocusLentToBox(const FocusLentToBox&) = delete;
    FocusLentToBox& operator=(const FocusLentToBox&) = delete;

private:
    // The window manager hands the focus back a moment after the box has gone, and the
    // box's process may end first.
    static constexpr Uint32 kReturnWaitMs = 500;
    static constexpr Uint32 kPollMs = 10;

    // Null when the window did not have the focus: then it has nothing to get back.
    SDL_Window* owner_ = nullptr;
    Uint32 lentAtMs_ = 0;
};

}  // namespace platform
