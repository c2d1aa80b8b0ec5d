#include "platform/sdl/x_event_wait.h"

#include <SDL_syswm.h>
#include <dlfcn.h>
#include <poll.h>

#include <climits>
#include <cstring>

namespace platform {
namespace {

// Xlib's XEventsQueued mode that reads nothing from the connection.
constexpr int kQueuedAlready = 0;

}  // namespace

void XEventWait::Attach(SDL_Window* window) {
    if (IsAttached()) return;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return;
    // Only the copy SDL already loaded; nothing is loaded on our account.
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return;
    eventsQueued_ = reinterpret_cast<EventsQueued>(dlsym(xlib, "XEventsQueued"));
    flush_ = reinterpret_cast<Flush>(dlsym(xlib, "XFlush"));
    dlclose(xlib);  // SDL keeps it loaded
    if (!eventsQueued_ || !flush_) return;
    display_ = info.info.x11.display;
    fd_ = ConnectionNumber(info.info.x11.display);
}

bool XEventWait::Wait(uint32_t timeoutMs) {
    if (eventsQueued_(display_, kQueuedAlready) > 0) return true;
    flush_(display_);
    pollfd watch{fd_, POLLIN, 0};
    const int timeout = timeoutMs > uint32_t(INT_MAX) ? INT_MAX : int(timeoutMs);
    // An interrupted poll counts as events: the caller pumps and finds whatever there is.
    return poll(&watch, 1, timeout) != 0;
}

}  // namespace platform
