#include "platform/sdl/x_window_manager.h"

#include "platform/sdl/x_lib.h"

namespace platform {
namespace {

// The desktop conventions' values.
constexpr long kStateRemove = 0;
constexpr long kStateAdd = 1;
constexpr long kStackBelow = 1;
constexpr long kFromApplication = 1;
constexpr long kFromPager = 2;  // the only source some managers take a restack from
constexpr long kMoveX = 1L << 8;
constexpr long kMoveY = 1L << 9;
constexpr long kSourceShift = 12;

// How long a move may take the window manager, and how often to look.
constexpr Uint32 kMoveWaitMs = 300;
constexpr Uint32 kMovePollMs = 10;

std::optional<Point> ClientOrigin(const XWindowRef& x) {
    int left = 0, top = 0;
    Window child = 0;
    if (!XLib::Get().translateCoordinates(x.display, x.window, x.root, 0, 0, &left, &top, &child)) return std::nullopt;
    return Point{left, top};
}

Rect FrameExtents(const XWindowRef& x) {
    const auto extents = XReadCardinals(x, x.window, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4);
    if (!extents) return {};
    const std::vector<long>& e = *extents;  // left, right, top, bottom
    return {int32_t(e[0]), int32_t(e[2]), int32_t(e[1]), int32_t(e[3])};
}

// A framed window counts as placed only once the manager has told its frame's size: while
// it gives the frame back (after full screen), the client area is placed before or after
// the size is told, and either half alone puts the frame off by its size.
bool FrameIsAt(const XWindowRef& x, int32_t left, int32_t top, bool framed) {
    XLib::Get().sync(x.display, False);
    const auto origin = ClientOrigin(x);
    const Rect frame = FrameExtents(x);
    if (framed && frame == Rect{}) return false;
    return origin && origin->x - frame.left == left && origin->y - frame.top == top;
}

void KeepFixedSize(const XWindowRef& x, const Size& size) {
    const XLib& xlib = XLib::Get();
    XSizeHints* hints = xlib.allocSizeHints();
    if (!hints) return;
    long supplied = 0;
    xlib.getWMNormalHints(x.display, x.window, hints, &supplied);
    hints->flags |= PMinSize | PMaxSize;
    hints->min_width = hints->max_width = size.width;
    hints->min_height = hints->max_height = size.height;
    xlib.setWMNormalHints(x.display, x.window, hints);
    xlib.free(hints);
}

}  // namespace

std::optional<Point> XClientOrigin(SDL_Window* window) {
    const auto x = XWindowOf(window);
    return x ? ClientOrigin(*x) : std::nullopt;
}

std::optional<Rect> XFrameExtents(SDL_Window* window) {
    const auto x = XWindowOf(window);
    if (!x) return std::nullopt;
    return FrameExtents(*x);
}

bool XMoveFrameThroughWindowManager(SDL_Window* window, int32_t left, int32_t top) {
    const auto x = XWindowOf(window);
    if (!x || !XHasWindowManager(*x)) return false;
    const bool framed = (SDL_GetWindowFlags(window) & (SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN)) == 0;
    if (FrameIsAt(*x, left, top, framed)) return true;
    XSendToWindowManager(*x, "_NET_MOVERESIZE_WINDOW",
                         {NorthWestGravity | kMoveX | kMoveY | kFromApplication << kSourceShift, left, top, 0, 0});
    const Uint32 deadline = SDL_GetTicks() + kMoveWaitMs;
    while (!FrameIsAt(*x, left, top, framed) && !SDL_TICKS_PASSED(SDL_GetTicks(), deadline)) SDL_Delay(kMovePollMs);
    return true;
}

void XStackBelowActiveWindow(SDL_Window* window) {
    const auto x = XWindowOf(window);
    if (!x || !XHasWindowManager(*x)) return;
    const auto active = XReadCardinals(*x, x->root, "_NET_ACTIVE_WINDOW", XA_WINDOW, 1);
    if (!active || (*active)[0] == 0 || static_cast<Window>((*active)[0]) == x->window) return;
    XSendToWindowManager(*x, "_NET_RESTACK_WINDOW", {kFromPager, (*active)[0], kStackBelow, 0, 0});
}

void XTellWindowManagerFullScreen(SDL_Window* window, bool fullscreen, const std::optional<Size>& fixedSize) {
    const auto x = XWindowOf(window);
    if (!x || !XHasWindowManager(*x)) return;
    if (!fullscreen && fixedSize) KeepFixedSize(*x, *fixedSize);
    const long state = static_cast<long>(XLib::Get().internAtom(x->display, "_NET_WM_STATE_FULLSCREEN", False));
    XSendToWindowManager(*x, "_NET_WM_STATE",
                         {fullscreen ? kStateAdd : kStateRemove, state, 0, kFromApplication, 0});
}

}  // namespace platform
