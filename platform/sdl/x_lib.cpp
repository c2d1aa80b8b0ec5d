/*
 * Looks up Xlib's functions by name once, on first use, and builds window queries and messages on
 * that table. XWindowOf is the gate: it answers only for an X11 window with every function bound,
 * and the functions that take its XWindowRef call the pointers without checking them.
 * XReadCardinals copies a property out of Xlib's buffer, and XHasWindowManager reads through it
 * twice.
 */
#include "platform/sdl/x_lib.h"

#include <dlfcn.h>

namespace platform {
namespace {

template <typename F>
void Bind(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
}

XLib Load() {
    XLib x;
    // Kept open for the program's life: SDL holds the library as long.
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    // The table stays all null then, and IsReady answers false.
    if (!library) return x;
    Bind(library, "XInternAtom", x.internAtom);
    Bind(library, "XGetWindowProperty", x.getProperty);
    Bind(library, "XFree", x.free);
    Bind(library, "XMoveResizeWindow", x.moveResize);
    Bind(library, "XRaiseWindow", x.raise);
    Bind(library, "XSync", x.sync);
    Bind(library, "XSendEvent", x.sendEvent);
    Bind(library, "XTranslateCoordinates", x.translateCoordinates);
    Bind(library, "XAllocSizeHints", x.allocSizeHints);
    Bind(library, "XGetWMNormalHints", x.getWMNormalHints);
    Bind(library, "XSetWMNormalHints", x.setWMNormalHints);
    return x;
}

}  // namespace

const XLib& XLib::Get() {
    // The first call's result is kept for good, nulls included, so XWindowOf makes sure of an X11
    // window before it comes here.
    static const XLib x = Load();
    return x;
}

bool XLib::IsReady() const {
    return internAtom && getProperty && free && moveResize && raise && sync && sendEvent && translateCoordinates &&
           allocSizeHints && getWMNormalHints && setWMNormalHints;
}

std::optional<XWindowRef> XWindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    // SDL loads Xlib when it opens its first X11 window, so before that there is none to use.
    if (!XLib::Get().IsReady()) return std::nullopt;
    Display* display = info.info.x11.display;
    return XWindowRef{display, info.info.x11.window, DefaultRootWindow(display)};
}

std::optional<std::vector<long>> XReadCardinals(const XWindowRef& x, Window window, const char* property,
                                                Atom type, long count) {
    const XLib& xlib = XLib::Get();
    // True looks the name up without creating it: 0 means no client has ever used it, so no window
    // can have the property.
    const Atom name = xlib.internAtom(x.display, property, True);
    if (name == 0) return std::nullopt;
    Atom actual = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<std::vector<long>> values;
    // The length is asked for in 32-bit units, so a longer property is cut to count items, while
    // three items for a count of 4 answer empty.
    if (xlib.getProperty(x.display, window, name, 0, count, False, type, &actual, &format, &items, &after, &data) ==
            Success &&
        data && actual == type && format == 32 && items >= static_cast<unsigned long>(count)) {
        // Xlib hands 32-bit items over as longs.
        const long* longs = reinterpret_cast<const long*>(data);
        values.emplace(longs, longs + count);
    }
    // Xlib also hands over a buffer for a property of the wrong type or too few items, so this
    // stands outside the check.
    if (data) xlib.free(data);
    return values;
}

bool XHasWindowManager(const XWindowRef& x) {
    const auto named = XReadCardinals(x, x.root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1);
    if (!named || (*named)[0] == 0) return false;
    const Window check = static_cast<Window>((*named)[0]);
    const auto itself = XReadCardinals(x, check, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1);
    return itself && static_cast<Window>((*itself)[0]) == check;
}

void XSendToWindowManager(const XWindowRef& x, const char* type, const long (&data)[5]) {
    const XLib& xlib = XLib::Get();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = x.window;
    event.xclient.message_type = xlib.internAtom(x.display, type, False);
    event.xclient.format = 32;
    for (int i = 0; i < 5; ++i) event.xclient.data.l[i] = data[i];
    xlib.sendEvent(x.display, x.root, False, SubstructureNotifyMask | SubstructureRedirectMask, &event);
    // Pushes the message out of Xlib's buffer before the caller starts waiting for its effect.
    xlib.sync(x.display, False);
}

}  // namespace platform
