#pragma once
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>

#include <optional>
#include <vector>

namespace platform {

// Xlib through the copy SDL already loaded; nothing is loaded on our account. Null
// functions when SDL runs on another video driver.
struct XLib {
    static const XLib& Get();
    bool IsReady() const;

    Atom (*internAtom)(Display*, const char*, Bool) = nullptr;
    int (*getProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*, unsigned long*,
                       unsigned char**) = nullptr;
    int (*free)(void*) = nullptr;
    int (*moveResize)(Display*, Window, int, int, unsigned, unsigned) = nullptr;
    int (*raise)(Display*, Window) = nullptr;
    int (*sync)(Display*, Bool) = nullptr;
    Status (*sendEvent)(Display*, Window, Bool, long, XEvent*) = nullptr;
    Bool (*translateCoordinates)(Display*, Window, Window, int, int, int*, int*, Window*) = nullptr;
    XSizeHints* (*allocSizeHints)() = nullptr;
    Status (*getWMNormalHints)(Display*, Window, XSizeHints*, long*) = nullptr;
    void (*setWMNormalHints)(Display*, Window, XSizeHints*) = nullptr;
};

// An SDL window as the X server knows it.
struct XWindowRef {
    Display* display;
    Window window;
    Window root;
};

// Empty when the window is not on X11 or Xlib cannot be reached.
std::optional<XWindowRef> XWindowOf(SDL_Window* window);

// One 32-bit-format property of up to count items; empty when absent or shorter.
std::optional<std::vector<long>> XReadCardinals(const XWindowRef& x, Window window, const char* property,
                                                Atom type, long count);

// A window manager that follows the desktop conventions names its check window on the
// root window; the one it names says the same of itself while the manager runs.
bool XHasWindowManager(const XWindowRef& x);

// A client message about the window to the window manager, as the desktop conventions
// ask: sent to the root window with both substructure masks.
void XSendToWindowManager(const XWindowRef& x, const char* type, const long (&data)[5]);

}  // namespace platform
