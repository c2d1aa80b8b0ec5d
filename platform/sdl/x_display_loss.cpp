#include "platform/sdl/x_display_loss.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

std::atomic<bool> displayLost{false};
// SDL's own handler, which restores the desktop's screen mode before Xlib's default one.
XErrorHandler earlierErrorHandler = nullptr;

// True for the first loss only: what fails while the player ends adds nothing.
bool NoteDisplayLoss(const char* line) {
    if (displayLost.exchange(true)) return false;
    std::fputs(line, stderr);
    return true;
}

int OnConnectionLost(Display*) {
    NoteDisplayLoss("The connection to the display was lost; the player stops.\n");
    return 0;  // Xlib exits once the handler returns.
}

// A window that another client destroyed (xdotool windowclose, a window manager's kill)
// makes the next request on it fail with one of these two errors; any other failure is a
// fault of ours, left to the handlers before this one.
int OnRequestFailed(Display* display, XErrorEvent* error) {
    if (error->error_code != BadWindow && error->error_code != BadDrawable)
        return earlierErrorHandler ? earlierErrorHandler(display, error) : 0;
    if (NoteDisplayLoss("The player's window was closed from outside; the player stops.\n")) std::exit(1);
    return 0;
}

}  // namespace

void WatchForDisplayLoss() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    // A write to a server that has gone would otherwise kill the player with SIGPIPE
    // before Xlib sees the failed write and reaches the handler below.
    signal(SIGPIPE, SIG_IGN);
    // Only the copy SDL already loaded; nothing is loaded on our account.
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return;
    if (auto set = reinterpret_cast<XIOErrorHandler (*)(XIOErrorHandler)>(dlsym(xlib, "XSetIOErrorHandler")))
        set(OnConnectionLost);
    if (auto set = reinterpret_cast<XErrorHandler (*)(XErrorHandler)>(dlsym(xlib, "XSetErrorHandler"))) {
        const XErrorHandler earlier = set(OnRequestFailed);
        // Video may start again after a stop; the chain never points back at itself.
        if (earlier != OnRequestFailed) earlierErrorHandler = earlier;
    }
    dlclose(xlib);
}

bool DisplayWasLost() { return displayLost; }

}  // namespace platform
