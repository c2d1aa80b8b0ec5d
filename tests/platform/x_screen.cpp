/*
 * Looks at the X server through a second connection, with Xlib's functions loaded at run time.
 * Calls that take an SDL window first go through Settled, which waits for the requests on SDL's
 * connection, and then ask on this one; without that wait they could see the state before SDL's
 * last change. Callers must check IsReady first, as the other methods use the loaded functions and
 * the display unchecked.
 */
#include "tests/platform/x_screen.h"

#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

namespace platform_testing {

struct XScreen::Xlib {
    Xlib() : library(dlopen("libX11.so.6", RTLD_NOW)) {
        if (!library) return;
        open = reinterpret_cast<decltype(open)>(dlsym(library, "XOpenDisplay"));
        close = reinterpret_cast<decltype(close)>(dlsym(library, "XCloseDisplay"));
        attributes = reinterpret_cast<decltype(attributes)>(dlsym(library, "XGetWindowAttributes"));
        image = reinterpret_cast<decltype(image)>(dlsym(library, "XGetImage"));
        sync = reinterpret_cast<decltype(sync)>(dlsym(library, "XSync"));
        destroy = reinterpret_cast<decltype(destroy)>(dlsym(library, "XDestroyWindow"));
        move = reinterpret_cast<decltype(move)>(dlsym(library, "XMoveWindow"));
        queryTree = reinterpret_cast<decltype(queryTree)>(dlsym(library, "XQueryTree"));
        transientFor = reinterpret_cast<decltype(transientFor)>(dlsym(library, "XGetTransientForHint"));
        release = reinterpret_cast<decltype(release)>(dlsym(library, "XFree"));
        // All or nothing: if one function is missing, the display stays null, and that is what
        // IsReady tests.
        if (open && close && attributes && image && sync && destroy && move && queryTree && transientFor && release)
            display = open(nullptr);
    }
    ~Xlib() {
        // The display goes first, because the code that closes it lives in the library.
        if (display) close(display);
        if (library) dlclose(library);
    }
    // The window's X id once SDL's own connection has been answered; 0 off X11.
    Window Settled(SDL_Window* window) {
        SDL_SysWMinfo info;
        // SDL needs the caller's version filled in before it will answer.
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
        // False keeps the events in the queue, so SDL still gets to read them.
        sync(info.info.x11.display, False);
        return info.info.x11.window;
    }

    void* library;
    Display* (*open)(const char*) = nullptr;
    int (*close)(Display*) = nullptr;
    Status (*attributes)(Display*, Window, XWindowAttributes*) = nullptr;
    XImage* (*image)(Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int) = nullptr;
    int (*sync)(Display*, Bool) = nullptr;
    int (*destroy)(Display*, Window) = nullptr;
    int (*move)(Display*, Window, int, int) = nullptr;
    Status (*queryTree)(Display*, Window, Window*, Window*, Window**, unsigned*) = nullptr;
    Status (*transientFor)(Display*, Window, Window*) = nullptr;
    int (*release)(void*) = nullptr;
    Display* display = nullptr;
};

XScreen::XScreen() : xlib_(std::make_unique<Xlib>()) {}
XScreen::~XScreen() = default;

bool XScreen::IsReady() const { return xlib_->display != nullptr; }

platform::Rect XScreen::Geometry(SDL_Window* window) {
    const Window id = xlib_->Settled(window);
    XWindowAttributes a{};
    if (!id || !xlib_->attributes(xlib_->display, id, &a)) return {};
    // The position is relative to the parent, which is the screen's root when no window manager
    // reparents the window. A 200 x 150 window at (40, 30) gives {40, 30, 240, 180}.
    return {a.x, a.y, a.x + a.width, a.y + a.height};
}

uint32_t XScreen::At(SDL_Window* window, int32_t x, int32_t y) {
    xlib_->Settled(window);
    // Reads from the root window, so the result is what shows at that point of the screen, even if
    // another window covers this one.
    XImage* shown = xlib_->image(xlib_->display, DefaultRootWindow(xlib_->display), x, y, 1, 1, AllPlanes, ZPixmap);
    // Has bits above the low 24, so it can never equal a colour that was read.
    if (!shown) return 0xFFFFFFFF;
    // XGetPixel and XDestroyImage are macros that call through the image itself, so neither is
    // looked up in the library.
    const uint32_t pixel = uint32_t(XGetPixel(shown, 0, 0)) & 0xFFFFFF;
    XDestroyImage(shown);
    return pixel;
}

void XScreen::Destroy(SDL_Window* window) {
    const Window id = xlib_->Settled(window);
    if (!id) return;
    xlib_->destroy(xlib_->display, id);
    xlib_->sync(xlib_->display, False);
}

void XScreen::Move(SDL_Window* window, int32_t x, int32_t y) {
    const Window id = xlib_->Settled(window);
    if (!id) return;
    xlib_->move(xlib_->display, id, x, y);
    // Requests are only buffered until now; this returns once the server has carried out the move.
    xlib_->sync(xlib_->display, False);
}

unsigned long XScreen::FindOwnedBy(unsigned long owner) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!xlib_->queryTree(xlib_->display, DefaultRootWindow(xlib_->display), &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        Window named = 0;
        if (xlib_->transientFor(xlib_->display, children[i], &named) && named == owner) found = children[i];
    }
    // The list was allocated by Xlib and is the caller's to free, whether or not a match was
    // found.
    if (children) xlib_->release(children);
    return found;
}

}  // namespace platform_testing
