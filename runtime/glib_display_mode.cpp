// The deferred screen-mode switch. Full screen never changes the display's resolution:
// the window goes borderless over the desktop and the frame is letterboxed into it. The
// display mode is still chosen, and a screen without one large enough refuses the switch.
#include "foundation/error_report.h"
#include "platform/platform.h"
#include "platform/window_messages.h"
#include "runtime/display_geometry.h"
#include "runtime/glib_display_dx9.h"

namespace {

constexpr uint32_t kFullScreenExStyle = win::WS_EX_TOPMOST;
constexpr uint32_t kFullScreenStyle = win::WS_POPUP | win::WS_VISIBLE | win::WS_CLIPCHILDREN;
// Attempts at taking the presenter back to a window after full screen, this far apart.
constexpr int kWindowAttempts = 5;
constexpr uint32_t kSettleMs = 100;

}  // namespace

void GLibDisplayDx9::Pump() {
    platform::MessagePump& pump = platform::GetPlatform().GetPump();
    platform::Message message;
    bool quit = false;
    int32_t exitCode = 0;
    while (pump.Peek(message)) {
        if (message.message == win::WM_QUIT) {
            quit = true;
            exitCode = static_cast<int32_t>(message.wParam);
            continue;
        }
        pump.Dispatch(message);
    }
    // A quit belongs to the frame step, which ends the run with it.
    if (quit) pump.PostQuit(exitCode);
}

GResult GLibDisplayDx9::ChangeMode(const ScreenMode& next, const ScreenMode& current) {
    (void)Invalidate(nullptr);  // infallible
    if (!Handle()) return kGFail;
    const bool full = IsFull(next.fullscreen);
    if (full != IsFull(current.fullscreen) || (full && next.depth != current.depth)) {
        if (full) {
            const GResult entered = EnterFullScreen(next);
            if (GFailed(entered)) return entered;
        } else {
            LeaveFullScreen(next);
        }
    }
    return PlaceWindow(next);
}

GResult GLibDisplayDx9::EnterFullScreen(const ScreenMode& next) {
    if (noResolutionChange_) {
        // The presenter stays in its windowed state; only the window covers the screen.
        presenter_->ToWindow(next.width, next.height, next.depth);
        return kGOk;
    }
    // Chosen before the window is touched, so that a refusal leaves it as it was.
    const auto mode = ChooseDisplayMode(platform::GetPlatform().GetWindowSystem().GetDisplayModes(), next.width,
                                        next.height, next.depth);
    if (!mode) {
        GetDeviceLog().Print("DisplayModeError(%d,%d %dbpp)", next.width, next.height, next.depth);
        return kGFail;
    }
    GetDeviceLog().Print("DisplayMode(%d,%d %dbpp %dHz)", mode->width, mode->height, mode->bitsPerPixel,
                         mode->refreshRate);
    (void)window_->SetTopmost(true);  // best-effort
    (void)window_->SetClientSize(next.width, next.height);  // best-effort
    if (presenter_ && !presenter_->ToFullScreen(next.width, next.height, next.depth, 0)) return kGFail;
    return kGOk;
}

void GLibDisplayDx9::LeaveFullScreen(const ScreenMode& next) {
    platform::Clock& clock = platform::GetPlatform().GetClock();
    if (GLibWindowHandle handle = Handle()) handle->SetFullscreen(platform::FullscreenKind::kWindowed, {});
    if (presenter_) {
        for (int i = 0; i < kWindowAttempts; ++i) {
            clock.Sleep(kSettleMs);
            Pump();
            if (presenter_->ToWindow(next.width, next.height, next.depth)) break;
        }
    }
    // The window manager gets time to give the window its frame back.
    clock.Sleep(kSettleMs);
    Pump();
}

// The window may go while messages are pumped: its handle is fetched anew after each pump.
GResult GLibDisplayDx9::PlaceWindow(const ScreenMode& next) {
    if (IsFull(next.fullscreen)) {
        (void)window_->SetStyles(kFullScreenExStyle, kFullScreenStyle);  // best-effort
        Pump();
        if (!noResolutionChange_) (void)window_->SetTopmost(false);  // best-effort
        GLibWindowHandle handle = Handle();
        if (!handle || !handle->SetFullscreen(platform::FullscreenKind::kDesktop, {})) {
            (void)window_->SetStyles(savedExStyle_, savedStyle_ | win::WS_VISIBLE);  // best-effort
            return kGFail;
        }
        Pump();
        return kGOk;
    }
    (void)window_->SetStyles(savedExStyle_, savedStyle_ | win::WS_VISIBLE);  // best-effort
    Pump();
    // Twice: the frame may change once the window manager has applied the styles.
    for (int pass = 0; pass < 2; ++pass) {
        (void)window_->SetPos(next.x, next.y);  // best-effort
        (void)window_->SetClientSize(next.width, next.height);  // best-effort
        Pump();
    }
    GLibWindowHandle handle = Handle();
    if (!handle) return kGFail;
    // The program the player turned to stays in front of the game and keeps the keyboard.
    if (playerLeft_) handle->StackBelowActiveWindow();
    if (presenter_) {
        const platform::Size client = handle->GetClientSize();
        GetDeviceLog().Print("(%d,%d,%d,%d)", 0, 0, client.width, client.height);
        if (!presenter_->ToWindow(next.width, next.height, next.depth)) return kGFail;
    }
    return kGOk;
}
