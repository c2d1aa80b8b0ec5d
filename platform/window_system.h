#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/geometry.h"
#include "platform/input_event.h"
#include "platform/presenter.h"
#include "platform/window.h"

namespace platform {

// The windowing backend: windows, raw events, the cursor and the screens. The SDL
// form drives a real display; the test form scripts events and records what it is told.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // Null when the system cannot make a window (no display).
    virtual std::unique_ptr<Window> CreateWindow(const WindowParams& params) = 0;

    // A presenter for the window: the software one, or an accelerated one (one texture
    // drawn as one filtered quad) when asked for. Null when it cannot start.
    virtual std::unique_ptr<Presenter> CreatePresenter(Window& window, bool accelerated) = 0;

    // Takes the next raw event; false when none is waiting.
    virtual bool PollEvent(InputEvent& out) = 0;
    // Blocks until an event may be waiting or timeoutMs have passed. False when the wait
    // timed out with the queue looked at and nothing in it, so it needs no poll.
    virtual bool WaitForEvent(uint32_t timeoutMs) = 0;

    virtual void ShowCursor(bool shown) = 0;
    virtual bool IsCursorShown() = 0;
    // The cursor in screen coordinates.
    virtual Point GetCursorPos() = 0;
    virtual void SetCursorPos(Point screen) = 0;
    // Keeps mouse events coming while the pointer is outside the window.
    virtual void SetMouseCapture(bool captured) = 0;

    // The rectangle spanning every screen, and the primary screen's size.
    virtual Rect GetVirtualScreen() = 0;
    virtual Size GetScreenSize() = 0;
    // The primary screen's modes, and the one the desktop runs in.
    virtual std::vector<DisplayMode> GetDisplayModes() = 0;
    virtual DisplayMode GetDesktopMode() = 0;

    // The virtual key that types this character on the current layout; 0 when none.
    virtual uint8_t VirtualKeyForChar(char c) = 0;

    // The input method, on only while a text field takes typing, so that it never eats
    // the game's keys: while on, text arrives as kText and kTextEditing events. The area
    // (client coordinates) is where the composition is typed, for the candidate list.
    virtual void StartTextInput(const Rect& area) = 0;
    virtual void StopTextInput() = 0;
};

}  // namespace platform
