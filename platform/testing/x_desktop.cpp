/*
 * Reads and steers a desktop through X properties, window tree queries and client messages. The
 * Xlib struct loads the library and opens one display connection; most queries go through its Read
 * and Cardinals helpers, while Activate and Minimize go through Send. The queries and requests use
 * that connection unchecked, so IsReady must have returned true before them. Nothing read is
 * cached: each call asks the server afresh.
 */
#include "platform/testing/x_desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <algorithm>

namespace platform {

// The pointers get their null defaults before the constructor body runs, so an early return leaves
// display null and the destructor has nothing to close.
struct XDesktop::Xlib {
    Xlib() : library(dlopen("libX11.so.6", RTLD_NOW)) {
        if (!library) return;
        Bind("XOpenDisplay", open);
        Bind("XCloseDisplay", close);
        Bind("XInternAtom", internAtom);
        Bind("XGetWindowProperty", getProperty);
        Bind("XFree", release);
        Bind("XQueryTree", queryTree);
        Bind("XGetWindowAttributes", attributes);
        Bind("XSendEvent", sendEvent);
        Bind("XSync", sync);
        // The display is opened only when every function was found, so a non-null display also
        // vouches for the pointers. The null name makes Xlib take the server from DISPLAY.
        if (open && close && internAtom && getProperty && release && queryTree && attributes && sendEvent && sync)
            display = open(nullptr);
    }
    ~Xlib() {
        // The connection goes first, since close is code inside the library.
        if (display) close(display);
        if (library) dlclose(library);
    }

    template <typename F>
    void Bind(const char* name, F& function) {
        function = reinterpret_cast<F>(dlsym(library, name));
    }

    Window Root() const { return DefaultRootWindow(display); }
    Atom Named(const char* name) { return internAtom(display, name, False); }

    // A property's raw items, of up to count items of the format; empty when absent or
    // of another type. Xlib hands 32-bit items over as longs.
    template <typename Item>
    std::vector<Item> Read(Window window, const char* property, Atom type, long count) {
        // What other clients asked for is done before the server is asked.
        sync(display, False);
        Atom actual = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<Item> values;
        // A char Item needs format 8, a long needs 32. A mismatch in type or format leaves values
        // empty instead of misreading the data.
        if (getProperty(display, window, Named(property), 0, count, False, type, &actual, &format, &items, &after,
                        &data) == Success &&
            data && actual == type && format == (sizeof(Item) == 1 ? 8 : 32)) {
            const Item* first = reinterpret_cast<const Item*>(data);
            values.assign(first, first + items);
        }
        // Xlib allocated the buffer, so it is freed here even when its contents were rejected.
        if (data) release(data);
        return values;
    }
    std::vector<long> Cardinals(Window window, const char* property, Atom type, long count) {
        return Read<long>(window, property, type, count);
    }

    // A client message about the window to the manager, as the desktop conventions ask.
    void Send(Window window, const char* type, std::initializer_list<long> data) {
        // Zeroed, so items the caller leaves out are sent as 0. The message carries five longs, so
        // data may hold at most five.
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = Named(type);
        event.xclient.format = 32;
        std::copy(data.begin(), data.end(), event.xclient.data.l);
        // The event goes to the root window, under the masks a window manager selects there; the
        // window concerned is only named inside it.
        sendEvent(display, Root(), False, SubstructureNotifyMask | SubstructureRedirectMask, &event);
        // This gets the message to the server, but the manager acts in its own time: a state read
        // straight afterwards may still be the old one.
        sync(display, False);
    }

    void* library;
    Display* (*open)(const char*) = nullptr;
    int (*close)(Display*) = nullptr;
    Atom (*internAtom)(Display*, const char*, Bool) = nullptr;
    int (*getProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*, unsigned long*,
                       unsigned char**) = nullptr;
    int (*release)(void*) = nullptr;
    Status (*queryTree)(Display*, Window, Window*, Window*, Window**, unsigned*) = nullptr;
    Status (*attributes)(Display*, Window, XWindowAttributes*) = nullptr;
    Status (*sendEvent)(Display*, Window, Bool, long, XEvent*) = nullptr;
    int (*sync)(Display*, Bool) = nullptr;
    Display* display = nullptr;
};

namespace {

// The desktop conventions' values.
constexpr long kSourcePager = 2;
constexpr long kWmStateNormal = 1;
constexpr long kWmStateIconic = 3;
constexpr long kSizeHintItems = 18;  // flags, then the hints' fields
// Positions among the property's items: 0 is the flags and 1 to 4 are position and size, so the
// minimum pair starts at 5.
constexpr size_t kMinWidth = 5, kMinHeight = 6, kMaxWidth = 7, kMaxHeight = 8;

}  // namespace

XDesktop::XDesktop() : xlib_(std::make_unique<Xlib>()) {}
// Defined here because unique_ptr needs the complete Xlib type to delete it.
XDesktop::~XDesktop() = default;

bool XDesktop::IsReady() const { return xlib_->display != nullptr; }

bool XDesktop::HasWindowManager() {
    const auto named = xlib_->Cardinals(xlib_->Root(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1);
    if (named.empty() || named[0] == 0) return false;
    // The root's word alone is not enough: if it names window 42, window 42 must carry the same
    // property, naming 42 as well.
    const auto itself = xlib_->Cardinals(Window(named[0]), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1);
    return !itself.empty() && itself[0] == named[0];
}

unsigned long XDesktop::FindWindow(const std::string& title) {
    const Atom utf8 = xlib_->Named("UTF8_STRING");
    for (const long window : xlib_->Cardinals(xlib_->Root(), "_NET_CLIENT_LIST", XA_WINDOW, 1024)) {
        // Xlib counts the length in 32-bit units, so 1024 allows a title of up to 4096 bytes. The
        // comparison is byte for byte, and the first match in the list wins.
        const auto name = xlib_->Read<char>(Window(window), "_NET_WM_NAME", utf8, 1024);
        if (std::string(name.begin(), name.end()) == title) return static_cast<unsigned long>(window);
    }
    return 0;
}

unsigned long XDesktop::ActiveWindow() {
    const auto active = xlib_->Cardinals(xlib_->Root(), "_NET_ACTIVE_WINDOW", XA_WINDOW, 1);
    return active.empty() ? 0 : static_cast<unsigned long>(active[0]);
}

std::vector<unsigned long> XDesktop::Stacking() {
    const auto stacking = xlib_->Cardinals(xlib_->Root(), "_NET_CLIENT_LIST_STACKING", XA_WINDOW, 1024);
    return {stacking.begin(), stacking.end()};
}

XDesktop::State XDesktop::GetState(unsigned long window) {
    // The type of this property is an atom with the property's own name, so it has to be looked up
    // too.
    const auto state = xlib_->Cardinals(window, "WM_STATE", xlib_->Named("WM_STATE"), 1);
    if (state.empty()) return State::kNone;
    if (state[0] == kWmStateNormal) return State::kNormal;
    if (state[0] == kWmStateIconic) return State::kIconic;
    return State::kNone;
}

bool XDesktop::IsFullScreen(unsigned long window) {
    const auto states = xlib_->Cardinals(window, "_NET_WM_STATE", XA_ATOM, 64);
    const long fullscreen = static_cast<long>(xlib_->Named("_NET_WM_STATE_FULLSCREEN"));
    return std::find(states.begin(), states.end(), fullscreen) != states.end();
}

Rect XDesktop::FrameExtents(unsigned long window) {
    const auto e = xlib_->Cardinals(window, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4);  // left, right, top, bottom
    if (e.size() < 4) return {};
    // The order changes on the way: items 1, 3, 20, 5 become left 1, top 20, right 3, bottom 5.
    return {int32_t(e[0]), int32_t(e[2]), int32_t(e[1]), int32_t(e[3])};
}

std::optional<Point> XDesktop::FrameOrigin(unsigned long window) {
    xlib_->sync(xlib_->display, False);
    Window outermost = window;
    // Climbs until the next window up is the root. For a client directly inside a frame, the first
    // pass moves to the frame and the second stops there.
    for (;;) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!xlib_->queryTree(xlib_->display, outermost, &root, &parent, &children, &count)) return std::nullopt;
        // The list is not used, but Xlib allocates it on each pass.
        if (children) xlib_->release(children);
        if (parent == root || parent == 0) break;
        outermost = parent;
    }
    XWindowAttributes a{};
    if (!xlib_->attributes(xlib_->display, outermost, &a)) return std::nullopt;
    // The position is relative to the parent, which is the root here, so it is a place on the
    // screen.
    return Point{a.x, a.y};
}

std::optional<Size> XDesktop::FixedSize(unsigned long window) {
    const auto hints = xlib_->Cardinals(window, "WM_NORMAL_HINTS", XA_WM_SIZE_HINTS, kSizeHintItems);
    // The size fields count only when their flags are set, so both flags are required. A minimum
    // and maximum of 640 by 480 give that size; a maximum of 800 by 480 gives none.
    if (hints.size() <= kMaxHeight || (hints[0] & (PMinSize | PMaxSize)) != (PMinSize | PMaxSize) ||
        hints[kMinWidth] != hints[kMaxWidth] || hints[kMinHeight] != hints[kMaxHeight])
        return std::nullopt;
    return Size{int32_t(hints[kMinWidth]), int32_t(hints[kMinHeight])};
}

void XDesktop::Activate(unsigned long window) {
    xlib_->Send(window, "_NET_ACTIVE_WINDOW", {kSourcePager, CurrentTime, 0});
}

void XDesktop::Minimize(unsigned long window) { xlib_->Send(window, "WM_CHANGE_STATE", {kWmStateIconic}); }

}  // namespace platform
