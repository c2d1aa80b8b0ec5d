#pragma once
#include <cstdint>
#include <string>

#include "foundation/callback.h"
#include "foundation/iunknown.h"
#include "foundation/ref_ptr.h"
#include "platform/message.h"

namespace platform {
class Window;
}
class GLibWindow;

// The platform window a message is for.
using GLibWindowHandle = platform::Window*;

// Passed to every message handler: setting handled ends the message's dispatch and the
// handler's result becomes the message's result.
struct GLibWindowCallbackInfo {
    bool handled = false;
    GLibWindow* window = nullptr;
};

// A window-message handler: (window, message, first parameter, second parameter, info).
using IGWindowCallback = IGCallbackProc_r5<platform::LResult, GLibWindowHandle, uint32_t, platform::WParam,
                                           platform::LParam, GLibWindowCallbackInfo&>;

// The application's window: messages go through a list of handlers, newest first, before
// the default processing. Styles are the Windows style words.
class IGWindow : public IUnknown {
public:
    // width and height are the client area's.
    [[nodiscard]] virtual GResult Create(const char* caption, uint32_t style, int32_t x, int32_t y, int32_t width, int32_t height,
                           const char* className) = 0;
    [[nodiscard]] virtual GResult CreateEx(uint32_t exStyle, const char* caption, uint32_t style, int32_t x, int32_t y,
                             int32_t width, int32_t height, const char* className) = 0;
    [[nodiscard]] virtual GResult SetStyle(uint32_t style) = 0;
    [[nodiscard]] virtual GResult SetStyles(uint32_t exStyle, uint32_t style) = 0;
    // Either pointer may be null.
    [[nodiscard]] virtual GResult GetStyles(uint32_t* exStyle, uint32_t* style) = 0;
    // Takes over a window made elsewhere; Destroy gives it back.
    [[nodiscard]] virtual GResult Subclass(GLibWindowHandle window) = 0;
    [[nodiscard]] virtual GResult Destroy() = 0;
    virtual GLibWindowHandle GetHwnd() = 0;
    [[nodiscard]] virtual GResult SetPos(int32_t x, int32_t y) = 0;
    // The outer size, frame included.
    [[nodiscard]] virtual GResult SetSize(int32_t width, int32_t height) = 0;
    [[nodiscard]] virtual GResult SetClientSize(int32_t width, int32_t height) = 0;
    [[nodiscard]] virtual GResult SetTopmost(bool topmost) = 0;
    [[nodiscard]] virtual GResult GetPos(int32_t* x, int32_t* y) = 0;
    // Both answer the height.
    virtual int32_t GetSize(int32_t* width, int32_t* height) = 0;
    virtual int32_t GetClientSize(int32_t* width, int32_t* height) = 0;
    [[nodiscard]] virtual GResult SetText(const char* text) = 0;
    // The caption last set (empty before the window exists).
    virtual std::string GetText() = 0;
    [[nodiscard]] virtual GResult Show(bool visible) = 0;
    virtual bool IsVisible() = 0;
    [[nodiscard]] virtual GResult ShowCursor(bool visible) = 0;
    [[nodiscard]] virtual GResult ModifyStyle(uint32_t remove, uint32_t add, uint32_t positionFlags) = 0;
    // The window keeps a weak reference: a handler whose owner dropped it is never called
    // again and leaves the list when the next message passes.
    [[nodiscard]] virtual GResult AddCallback(const ref_ptr<IGWindowCallback>& callback) = 0;
    [[nodiscard]] virtual GResult RemoveCallback(IGWindowCallback* callback) = 0;
};
