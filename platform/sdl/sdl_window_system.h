#pragma once
#include <SDL.h>

#include <string>
#include <unordered_map>

#include "platform/sdl/x_event_wait.h"
#include "platform/window_system.h"

namespace platform {

class SdlWindow;

// Windows, events, cursor and screens on SDL's video subsystem, started by the
// constructor; without a display every CreateWindow answers null.
class SdlWindowSystem final : public WindowSystem {
public:
    SdlWindowSystem();
    ~SdlWindowSystem() override;

    bool IsReady() const { return ready_; }
    const std::string& GetError() const { return error_; }
    // The window message boxes belong to: the first one made that is still open, the
    // game's own, while it shows. A box tied to a hidden or minimised window would be
    // hidden with it; null then, and while there is none.
    SDL_Window* GetBoxOwner() const;

    std::unique_ptr<Window> CreateWindow(const WindowParams& params) override;
    std::unique_ptr<Presenter> CreatePresenter(Window& window, bool accelerated) override;
    bool PollEvent(InputEvent& out) override;
    bool WaitForEvent(uint32_t timeoutMs) override;
    void ShowCursor(bool shown) override;
    bool IsCursorShown() override;
    Point GetCursorPos() override;
    void SetCursorPos(Point screen) override;
    void SetMouseCapture(bool captured) override;
    Rect GetVirtualScreen() override;
    Size GetScreenSize() override;
    std::vector<DisplayMode> GetDisplayModes() override;
    DisplayMode GetDesktopMode() override;
    uint8_t VirtualKeyForChar(char c) override;
    void StartTextInput(const Rect& area) override;
    void StopTextInput() override;

private:
    friend class SdlWindow;
    void Register(SdlWindow* window);
    void Unregister(SdlWindow* window);
    Window* Find(Uint32 windowId) const;
    // False for SDL events that carry nothing for the engine.
    bool Convert(const SDL_Event& event, InputEvent& out);
    bool ConvertWindowEvent(const SDL_WindowEvent& event, InputEvent& out);

    // The pointer as the windows' own motion, button, enter and leave events give it: tools
    // that move it through XTEST (and remote desktops) leave SDL's global state behind.
    void TrackPointer(Uint32 windowId, int32_t x, int32_t y);

    // However quiet the display, SDL is pumped at least this often.
    static constexpr uint32_t kPumpEveryMs = 100;

    bool ready_ = false;
    std::string error_;
    XEventWait xWait_;
    uint32_t lastPumpMs_ = 0;
    // Counts the looks at the window system: what a window read from the server before the
    // last one may have changed since.
    uint64_t pumps_ = 0;
    Uint32 pointerWindow_ = 0;
    Point pointerClient_{};
    bool pointerInside_ = false;
    std::unordered_map<Uint32, SdlWindow*> windows_;
};

}  // namespace platform
