#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace platform {

// The desktop of the X server that DISPLAY names, as a window manager publishes it and as
// a player works it, through a connection of its own: which windows it manages and how it
// stacks them, which one is active, each one's state and frame. Windows are X ids. Xlib is
// the system's library, opened at run time; its headers stay in the source.
class XDesktop {
public:
    XDesktop();
    ~XDesktop();
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;

    // False when there is no server to talk to.
    bool IsReady() const;
    // A window manager that follows the desktop conventions runs on the server.
    bool HasWindowManager();

    // The managed window of that title (_NET_WM_NAME); 0 when none.
    unsigned long FindWindow(const std::string& title);
    // The window the manager has made active; 0 when none.
    unsigned long ActiveWindow();
    // The managed windows from bottom to top.
    std::vector<unsigned long> Stacking();

    enum class State { kNone, kNormal, kIconic };
    // The state the manager keeps for the window (WM_STATE): kIconic while minimised.
    State GetState(unsigned long window);
    // The manager holds the window full screen (_NET_WM_STATE).
    bool IsFullScreen(unsigned long window);
    // The frame's border sizes the manager reports (left, top, right, bottom); zero without.
    Rect FrameExtents(unsigned long window);
    // Where the outermost window holding the window (the manager's frame, or the window
    // itself when unframed) has its top-left corner; empty when the server cannot say.
    std::optional<Point> FrameOrigin(unsigned long window);
    // The size the window allows itself when its hints fix one (same least and most size).
    std::optional<Size> FixedSize(unsigned long window);

    // What a player's task bar asks of the manager: to activate the window (which also
    // brings a minimised one back), or to minimise it.
    void Activate(unsigned long window);
    void Minimize(unsigned long window);

private:
    struct Xlib;
    std::unique_ptr<Xlib> xlib_;
};

}  // namespace platform
