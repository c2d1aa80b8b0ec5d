#pragma once
#include <functional>
#include <string>

#include "platform/geometry.h"
#include "platform/message.h"

namespace platform {

class MessagePump;

enum class FullscreenKind {
    kWindowed,
    kDesktop,    // a borderless window over the whole screen at the desktop's resolution
    kExclusive,  // the display switched to a mode of the window's size
};

struct DisplayMode {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 0;
    int32_t refreshRate = 0;
    bool operator==(const DisplayMode&) const = default;
};

struct WindowParams {
    std::string caption;  // Shift-JIS
    int32_t x = 0;        // where the frame's top-left goes, in screen coordinates
    int32_t y = 0;
    int32_t width = 0;    // client size
    int32_t height = 0;
    bool visible = true;
    bool resizable = false;
};

// One top-level window. Its messages reach the handler its owner installs; the
// window system only reports events, and the message pump turns them into messages.
class Window {
public:
    using Handler = std::function<LResult(const Message&)>;

    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    virtual void SetCaption(const std::string& cp932) = 0;
    // The outer rectangle (frame included) in screen coordinates.
    virtual Rect GetRect() = 0;
    virtual Point GetClientOrigin() = 0;
    virtual Size GetClientSize() = 0;
    // Moves the window so that its frame's top-left corner is there.
    virtual void SetPosition(int32_t x, int32_t y) = 0;
    virtual void SetClientSize(int32_t width, int32_t height) = 0;
    virtual void Show(bool visible) = 0;
    virtual bool IsVisible() = 0;
    virtual void SetTopmost(bool topmost) = 0;
    virtual void SetResizable(bool resizable) = 0;
    virtual void SetBordered(bool bordered) = 0;
    // mode matters for kExclusive only. False when the system refused.
    virtual bool SetFullscreen(FullscreenKind kind, const DisplayMode& mode) = 0;
    virtual FullscreenKind GetFullscreen() = 0;
    // Just below the window the player is using now, which keeps the focus.
    virtual void StackBelowActiveWindow() = 0;
    virtual void Maximize() = 0;
    virtual void Minimize() = 0;
    virtual void Restore() = 0;
    virtual bool IsMinimized() = 0;
    virtual bool IsMaximized() = 0;

    Point ScreenToClient(Point p);
    Point ClientToScreen(Point p);

    void SetHandler(Handler handler) { handler_ = std::move(handler); }
    const Handler& GetHandler() const { return handler_; }
    // Hands a message to the handler; 0 without one.
    LResult Deliver(const Message& message);

private:
    friend class MessagePump;
    Handler handler_;
    MessagePump* pump_ = nullptr;  // told when the window goes, to drop its messages
};

}  // namespace platform
