#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/window.h"
#include "runtime/ig_window.h"

// What a window class is registered with; OnRegisterClass may change it.
struct GLibWindowClassInfo {
    std::string name;
    uint32_t style = 0;
};

// The application's window on the platform layer. Every message runs through the handler
// list, newest first, and then the default processing: closing destroys the window, the
// system's maximise command maximises it.
class GLibWindow : public GLibUnknown<IGWindow> {
public:
    GLibWindow();
    ~GLibWindow() override;

    [[nodiscard]] GResult Create(const char* caption, uint32_t style, int32_t x, int32_t y, int32_t width, int32_t height,
                   const char* className) override;
    [[nodiscard]] GResult CreateEx(uint32_t exStyle, const char* caption, uint32_t style, int32_t x, int32_t y, int32_t width,
                     int32_t height, const char* className) override;
    [[nodiscard]] GResult SetStyle(uint32_t style) override;
    [[nodiscard]] GResult SetStyles(uint32_t exStyle, uint32_t style) override;
    [[nodiscard]] GResult GetStyles(uint32_t* exStyle, uint32_t* style) override;
    [[nodiscard]] GResult Subclass(GLibWindowHandle window) override;
    [[nodiscard]] GResult Destroy() override;
    GLibWindowHandle GetHwnd() override { return handle_; }
    [[nodiscard]] GResult SetPos(int32_t x, int32_t y) override;
    [[nodiscard]] GResult SetSize(int32_t width, int32_t height) override;
    [[nodiscard]] GResult SetClientSize(int32_t width, int32_t height) override;
    [[nodiscard]] GResult SetTopmost(bool topmost) override;
    [[nodiscard]] GResult GetPos(int32_t* x, int32_t* y) override;
    int32_t GetSize(int32_t* width, int32_t* height) override;
    int32_t GetClientSize(int32_t* width, int32_t* height) override;
    [[nodiscard]] GResult SetText(const char* text) override;
    std::string GetText() override { return caption_; }
    [[nodiscard]] GResult Show(bool visible) override;
    bool IsVisible() override;
    [[nodiscard]] GResult ShowCursor(bool visible) override;
    [[nodiscard]] GResult ModifyStyle(uint32_t remove, uint32_t add, uint32_t positionFlags) override;
    [[nodiscard]] GResult AddCallback(const ref_ptr<IGWindowCallback>& callback) override;
    [[nodiscard]] GResult RemoveCallback(IGWindowCallback* callback) override;

    // The handler chain, then the default processing.
    virtual platform::LResult WindowProc(uint32_t message, platform::WParam wParam, platform::LParam lParam);
    // Called with the class description before the first window is made; 1 to go on.
    virtual int32_t OnRegisterClass(GLibWindowClassInfo& info);

    const std::string& GetClassName() const { return className_; }
    bool IsCursorVisible() const { return cursorVisible_; }
    size_t GetCallbackCount() const { return callbacks_.size(); }

private:
    platform::LResult CursorCallback(GLibWindowHandle window, uint32_t message, platform::WParam wParam,
                                     platform::LParam lParam, GLibWindowCallbackInfo& info);
    platform::LResult DefaultProc(uint32_t message, platform::WParam wParam, platform::LParam lParam);
    // Applies the style words to the platform window.
    void ApplyStyles();
    void Install(GLibWindowHandle window);

    ref_ptr<IGWindowCallback> cursorCallback_;
    bool subclassed_ = false;
    platform::Window::Handler previousHandler_;
    std::unique_ptr<platform::Window> owned_;
    GLibWindowHandle handle_ = nullptr;
    std::string className_;
    bool cursorVisible_ = true;
    std::vector<ref_ptr<IGWindowCallback>> callbacks_;  // weak, newest first
    uint32_t style_ = 0;
    uint32_t exStyle_ = 0;
    std::string caption_;
};
