#include "platform/sdl/x_display_loss.h"

#include <SDL.h>
#include <dlfcn.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

std::atomic<bool> displayLost{false};

// Xlib's handler type, written out so that no X11 header is needed: SDL loads libX11 itself.
using XIoErrorHandler = int (*)(void* display);
using XSetIoErrorHandler = XIoErrorHandler (*)(XIoErrorHandler handler);

int OnDisplayLost(void*) {
    displayLost = true;
    std::fputs("The connection to the display was lost; the player stops.\n", stderr);
    return 0;  // Xlib exits once the handler returns.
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
    if (auto set = reinterpret_cast<XSetIoErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"))) set(OnDisplayLost);
    dlclose(xlib);
}

bool DisplayWasLost() { return displayLost; }

}  // namespace platform
