#pragma once
#include <string>

namespace platform {

// Empty when SDL's video opens on a real display, or on a headless driver that
// SDL_VIDEODRIVER names; otherwise the line that tells the player there is no display
// (SDL would fall back to drawing nowhere, with no window and no word).
std::string NoDisplayReason();

}  // namespace platform
