#include "platform/sdl/x_full_screen.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

namespace platform {
namespace {

// Xlib through the copy SDL already loaded; nothing is loaded on our account.
class Xlib {
public:
    Xlib() : library_(dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD)) {
        if (!library_) return;
        internAtom_ = reinterpret_cast<decltype(internAtom_)>(dlsym(library_, "XInternAtom"));
        getProperty_ = reinterpret_cast<decltype(getProperty_)>(dlsym(library_, "XGetWindowProperty"));
        free_ = reinterpret_cast<decltype(free_)>(dlsym(library_, "XFree"));
        moveResize_ = reinterpret_cast<decltype(moveResize_)>(dlsym(library_, "XMoveResizeWindow"));
        raise_ = reinterpret_cast<decltype(raise_)>(dlsym(library_, "XRaiseWindow"));
        sync_ = reinterpret_cast<decltype(sync_)>(dlsym(library_, "XSync"));
    }
    ~Xlib() {
        if (library_) dlclose(library_);
    }
    Xlib(const Xlib&) = delete;
    Xlib& operator=(const Xlib&) = delete;

    bool IsReady() const { return internAtom_ && getProperty_ && free_ && moveResize_ && raise_ && sync_; }

    // A window manager that follows the desktop conventions names its check window on the
    // root window; the one it names says the same of itself while the manager runs.
    bool HasWindowManager(Display* display, Window root) {
        const Atom check = internAtom_(display, "_NET_SUPPORTING_WM_CHECK", True);
        if (check == 0) return false;
        const Window named = CheckWindow(display, root, check);
        return named != 0 && CheckWindow(display, named, check) == named;
    }
    void Cover(Display* display, Window window, const SDL_Rect& bounds) {
        moveResize_(display, window, bounds.x, bounds.y, unsigned(bounds.w), unsigned(bounds.h));
        raise_(display, window);
        sync_(display, False);
    }

private:
    Window CheckWindow(Display* display, Window window, Atom check) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        Window named = 0;
        if (getProperty_(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
                Success &&
            data && type == XA_WINDOW && format == 32 && count == 1)
            named = *reinterpret_cast<Window*>(data);
        if (data) free_(data);
        return named;
    }

    void* library_;
    Atom (*internAtom_)(Display*, const char*, Bool) = nullptr;
    int (*getProperty_)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*, unsigned long*,
                        unsigned char**) = nullptr;
    int (*free_)(void*) = nullptr;
    int (*moveResize_)(Display*, Window, int, int, unsigned, unsigned) = nullptr;
    int (*raise_)(Display*, Window) = nullptr;
    int (*sync_)(Display*, Bool) = nullptr;
};

}  // namespace

void CoverDisplayWithoutWindowManager(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) != 0) return;
    Xlib xlib;
    if (!xlib.IsReady() || xlib.HasWindowManager(display, DefaultRootWindow(display))) return;
    xlib.Cover(display, info.info.x11.window, bounds);
}

}  // namespace platform
