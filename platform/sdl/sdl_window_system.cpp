#include "platform/sdl/sdl_window_system.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/no_display.h"
#include "platform/sdl/sdl_key_table.h"
#include "platform/sdl/sdl_presenter.h"
#include "platform/sdl/sdl_surface_presenter.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/x_display_loss.h"
#include "platform/text_encoding.h"

namespace platform {
namespace {

DisplayMode ToDisplayMode(const SDL_DisplayMode& mode) {
    // Bytes rather than bits, so that a 24-bit colour mode padded to 4 bytes counts as 32;
    // a driver that names no format runs the desktop's, taken as 32.
    const int32_t bytes = int32_t(SDL_BYTESPERPIXEL(mode.format));
    return DisplayMode{mode.w, mode.h, bytes > 0 ? bytes * 8 : 32, mode.refresh_rate};
}

}  // namespace

std::string NoDisplayReason() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return std::string("there is no display to open the window on (") + SDL_GetError() + ")";
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool headless = driver == "offscreen" || driver == "dummy" || driver.empty();
    if (!headless || (asked && SDL_strcasecmp(asked, driver.c_str()) == 0)) return std::string();
    return "there is no display to open the window on (DISPLAY and WAYLAND_DISPLAY name none that can be opened)";
}

SdlWindowSystem::SdlWindowSystem() {
    // Closing the last window is a WM_CLOSE the engine answers itself, and a full-screen
    // window that loses the focus is switched back by the engine, not minimised.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // A window's own surface is plain memory shown by the window system; left on, SDL
    // would back it with an OpenGL texture (software GL threads where no GPU driver runs).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    WatchForDisplayLoss();
    // SDL starts with the input method on; during play it would take the game's keys.
    SDL_StopTextInput();
    ready_ = true;
}

SdlWindowSystem::~SdlWindowSystem() {
    if (ready_ && !DisplayWasLost()) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<Window> SdlWindowSystem::CreateWindow(const WindowParams& params) {
    if (!ready_) return nullptr;
    Uint32 flags = params.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (params.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(Cp932ToUtf8Lossy(params.caption).c_str(), params.x, params.y,
                                          std::max(1, params.width), std::max(1, params.height), flags);
    if (!window) {
        error_ = SDL_GetError();
        return nullptr;
    }
    return std::make_unique<SdlWindow>(*this, window);
}

std::unique_ptr<Presenter> SdlWindowSystem::CreatePresenter(Window& window, bool accelerated) {
    auto* sdl = dynamic_cast<SdlWindow*>(&window);
    if (!ready_ || !sdl) return nullptr;
    if (accelerated) return SdlPresenter::Create(sdl->GetSdlWindow());
    return SdlSurfacePresenter::Create(sdl->GetSdlWindow());
}

void SdlWindowSystem::Register(SdlWindow* window) {
    windows_[SDL_GetWindowID(window->GetSdlWindow())] = window;
    xWait_.Attach(window->GetSdlWindow());
}

void SdlWindowSystem::Unregister(SdlWindow* window) { windows_.erase(SDL_GetWindowID(window->GetSdlWindow())); }

SDL_Window* SdlWindowSystem::GetBoxOwner() const {
    // SDL numbers windows in the order they are made.
    const auto first = std::min_element(windows_.begin(), windows_.end(),
                                        [](const auto& a, const auto& b) { return a.first < b.first; });
    if (first == windows_.end()) return nullptr;
    SDL_Window* window = first->second->GetSdlWindow();
    const Uint32 flags = SDL_GetWindowFlags(window);
    return (flags & SDL_WINDOW_SHOWN) && !(flags & SDL_WINDOW_MINIMIZED) ? window : nullptr;
}

Window* SdlWindowSystem::Find(Uint32 windowId) const {
    const auto it = windows_.find(windowId);
    return it == windows_.end() ? nullptr : it->second;
}

bool SdlWindowSystem::PollEvent(InputEvent& out) {
    if (!ready_) return false;
    // Events SDL already holds come first; the window system is pumped only once they are
    // gone, so a round of events costs one look at it, not one per event.
    SDL_Event event;
    for (bool pumped = false;;) {
        if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) {
            if (pumped) return false;
            SDL_PumpEvents();
            lastPumpMs_ = SDL_GetTicks();
            ++pumps_;
            pumped = true;
            continue;
        }
        out = InputEvent{};
        if (Convert(event, out)) return true;
    }
}

bool SdlWindowSystem::WaitForEvent(uint32_t timeoutMs) {
    if (!ready_) {
        SDL_Delay(timeoutMs);
        return false;
    }
    if (!xWait_.IsAttached()) {
        // A null event leaves the event in the queue for PollEvent. The wait pumps the
        // window system's events itself, and says 0 when none came (or on an error, after
        // which a poll finds nothing either).
        return SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<uint32_t>(timeoutMs, 0x7FFFFFFF))) != 0;
    }
    // SDL's own timed work (a focus change that waits to settle, keeping the screen saver
    // off) runs when it pumps: so it pumps that often however quiet the connection is.
    const uint32_t sincePump = SDL_GetTicks() - lastPumpMs_;
    if (sincePump >= kPumpEveryMs || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
    return xWait_.Wait(std::min(timeoutMs, kPumpEveryMs - sincePump));
}

bool SdlWindowSystem::Convert(const SDL_Event& event, InputEvent& out) {
    using Kind = InputEvent::Kind;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const VirtualKeyCode code = VirtualKeyFromScancode(event.key.keysym.scancode);
            if (code.vk == 0) return false;
            out.kind = event.type == SDL_KEYDOWN ? Kind::kKeyDown : Kind::kKeyUp;
            out.window = Find(event.key.windowID);
            out.vk = code.vk;
            out.sidedVk = code.sided;
            out.scancode = static_cast<uint8_t>(event.key.keysym.scancode);
            out.repeat = event.key.repeat != 0;
            return true;
        }
        case SDL_TEXTINPUT:
            out.kind = Kind::kText;
            out.window = Find(event.text.windowID);
            out.text = event.text.text;
            return true;
        case SDL_TEXTEDITING:
            out.kind = Kind::kTextEditing;
            out.window = Find(event.edit.windowID);
            out.text = event.edit.text;
            out.x = event.edit.start;
            return true;
        case SDL_MOUSEMOTION:
            TrackPointer(event.motion.windowID, event.motion.x, event.motion.y);
            out.kind = Kind::kMouseMove;
            out.window = Find(event.motion.windowID);
            out.x = event.motion.x;
            out.y = event.motion.y;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const Uint8 b = event.button.button;
            if (b == SDL_BUTTON_LEFT) out.button = InputEvent::kLeft;
            else if (b == SDL_BUTTON_RIGHT) out.button = InputEvent::kRight;
            else if (b == SDL_BUTTON_MIDDLE) out.button = InputEvent::kMiddle;
            else return false;
            // The click count is ignored: the engine never asked for double clicks.
            TrackPointer(event.button.windowID, event.button.x, event.button.y);
            out.kind = event.type == SDL_MOUSEBUTTONDOWN ? Kind::kMouseDown : Kind::kMouseUp;
            out.window = Find(event.button.windowID);
            out.x = event.button.x;
            out.y = event.button.y;
            return true;
        }
        case SDL_MOUSEWHEEL: {
            int notches = event.wheel.y;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            if (notches == 0) return false;
            out.kind = Kind::kWheel;
            out.window = Find(event.wheel.windowID);
            out.wheel = notches;
            return true;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_ENTER || event.window.event == SDL_WINDOWEVENT_LEAVE) {
                // The motion that follows an enter gives the position.
                pointerWindow_ = event.window.windowID;
                pointerInside_ = event.window.event == SDL_WINDOWEVENT_ENTER;
                return false;
            }
            out.window = Find(event.window.windowID);
            return out.window && ConvertWindowEvent(event.window, out);
        case SDL_QUIT:
            out.kind = Kind::kQuit;
            return true;
        default:
            return false;
    }
}

bool SdlWindowSystem::ConvertWindowEvent(const SDL_WindowEvent& event, InputEvent& out) {
    using Kind = InputEvent::Kind;
    switch (event.event) {
        case SDL_WINDOWEVENT_MOVED: out.kind = Kind::kMoved; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: out.kind = Kind::kResized; break;
        case SDL_WINDOWEVENT_MINIMIZED: out.kind = Kind::kMinimized; break;
        case SDL_WINDOWEVENT_MAXIMIZED: out.kind = Kind::kMaximized; break;
        case SDL_WINDOWEVENT_RESTORED: out.kind = Kind::kRestored; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.kind = Kind::kFocusGained; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: out.kind = Kind::kFocusLost; break;
        case SDL_WINDOWEVENT_EXPOSED: out.kind = Kind::kExposed; break;
        case SDL_WINDOWEVENT_CLOSE: out.kind = Kind::kCloseRequested; break;
        default: return false;
    }
    out.x = event.data1;
    out.y = event.data2;
    return true;
}

void SdlWindowSystem::ShowCursor(bool shown) {
    if (ready_) SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

bool SdlWindowSystem::IsCursorShown() { return ready_ && SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

void SdlWindowSystem::TrackPointer(Uint32 windowId, int32_t x, int32_t y) {
    pointerWindow_ = windowId;
    pointerClient_ = {x, y};
    pointerInside_ = true;
}

Point SdlWindowSystem::GetCursorPos() {
    int x = 0, y = 0;
    if (!ready_) return {x, y};
    // Over one of our windows (or dragging from it), the position its own events gave;
    // elsewhere the global position is all there is.
    if (pointerInside_ || SDL_GetMouseState(nullptr, nullptr) != 0) {
        // The window's own place, so that the engine's mapping back into it gives the point
        // its events gave.
        if (Window* window = Find(pointerWindow_)) return window->ClientToScreen(pointerClient_);
    }
    SDL_GetGlobalMouseState(&x, &y);
    return {x, y};
}

void SdlWindowSystem::SetCursorPos(Point screen) {
    if (!ready_) return;
    if (SDL_WarpMouseGlobal(screen.x, screen.y) == 0) return;
    // Drivers without a global warp still move the cursor within the focused window.
    if (SDL_Window* focus = SDL_GetMouseFocus()) {
        if (Window* window = Find(SDL_GetWindowID(focus))) {
            const Point client = window->ScreenToClient(screen);
            SDL_WarpMouseInWindow(focus, client.x, client.y);
        }
    }
}

void SdlWindowSystem::SetMouseCapture(bool captured) {
    if (ready_) SDL_CaptureMouse(captured ? SDL_TRUE : SDL_FALSE);
}

Rect SdlWindowSystem::GetVirtualScreen() {
    Rect all{};
    const int count = ready_ ? SDL_GetNumVideoDisplays() : 0;
    for (int i = 0; i < count; ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayBounds(i, &r) != 0) continue;
        const Rect screen{r.x, r.y, r.x + r.w, r.y + r.h};
        if (all.Width() <= 0 || all.Height() <= 0) {
            all = screen;
            continue;
        }
        all = {std::min(all.left, screen.left), std::min(all.top, screen.top), std::max(all.right, screen.right),
               std::max(all.bottom, screen.bottom)};
    }
    return all;
}

Size SdlWindowSystem::GetScreenSize() {
    SDL_Rect r{};
    if (!ready_ || SDL_GetDisplayBounds(0, &r) != 0) return {};
    return {r.w, r.h};
}

std::vector<DisplayMode> SdlWindowSystem::GetDisplayModes() {
    std::vector<DisplayMode> modes;
    const int count = ready_ ? SDL_GetNumDisplayModes(0) : 0;
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(0, i, &mode) == 0) modes.push_back(ToDisplayMode(mode));
    }
    return modes;
}

DisplayMode SdlWindowSystem::GetDesktopMode() {
    SDL_DisplayMode mode{};
    if (!ready_ || SDL_GetDesktopDisplayMode(0, &mode) != 0) return {};
    return ToDisplayMode(mode);
}

uint8_t SdlWindowSystem::VirtualKeyForChar(char c) {
    if (!ready_) return 0;
    const SDL_Scancode scancode = SDL_GetScancodeFromKey(static_cast<SDL_Keycode>(static_cast<unsigned char>(c)));
    return VirtualKeyFromScancode(scancode).vk;
}

void SdlWindowSystem::StartTextInput(const Rect& area) {
    if (!ready_) return;
    SDL_Rect rect{area.left, area.top, area.Width(), area.Height()};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

void SdlWindowSystem::StopTextInput() {
    if (ready_) SDL_StopTextInput();
}

}  // namespace platform
