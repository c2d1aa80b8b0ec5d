#include "platform/sdl/focus_lent_to_box.h"

namespace platform {
namespace {

bool HasFocus(SDL_Window* window) { return (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0; }

struct Loan {
    Uint32 windowId;
    Uint32 lentAtMs;
};

// Keeps every event but the window's focus changes queued after the loan began.
int KeepUnlessLentFocus(void* loan, SDL_Event* event) {
    const Loan& lent = *static_cast<const Loan*>(loan);
    if (event->type != SDL_WINDOWEVENT || event->window.windowID != lent.windowId) return 1;
    if (event->window.event != SDL_WINDOWEVENT_FOCUS_LOST && event->window.event != SDL_WINDOWEVENT_FOCUS_GAINED)
        return 1;
    return Sint32(event->common.timestamp - lent.lentAtMs) > 0 ? 0 : 1;
}

}  // namespace

FocusLentToBox::FocusLentToBox(SDL_Window* owner) {
    if (!owner) return;
    // What the window system said before the box is queued now, and stamped before the
    // loan, so that it still reaches the engine.
    SDL_PumpEvents();
    if (!HasFocus(owner)) return;
    owner_ = owner;
    lentAtMs_ = SDL_GetTicks();
}

FocusLentToBox::~FocusLentToBox() {
    if (!owner_) return;
    const Uint32 deadline = SDL_GetTicks() + kReturnWaitMs;
    for (SDL_PumpEvents(); !HasFocus(owner_) && !SDL_TICKS_PASSED(SDL_GetTicks(), deadline); SDL_PumpEvents())
        SDL_Delay(kPollMs);
    if (!HasFocus(owner_)) return;
    Loan loan{SDL_GetWindowID(owner_), lentAtMs_};
    SDL_FilterEvents(KeepUnlessLentFocus, &loan);
}

}  // namespace platform
