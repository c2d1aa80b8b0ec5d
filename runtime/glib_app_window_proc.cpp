/*
 * Answers the window's messages for the application: closing becomes a quit request, the windowed
 * position and size go into the screen settings, and commands become mode requests to the display.
 * Maximising is posted back as a WM_COMMAND, so it takes the same path through OnCommand as the
 * accelerator. The result is 0 for every message; info.handled marks those the application claims.
 */
#include "foundation/error_report.h"
#include "platform/platform.h"
#include "platform/virtual_keys.h"
#include "platform/window_messages.h"
#include "runtime/glib_app.h"

namespace {
// "ゲームを終了しますか？"
constexpr char kQuitQuestion[] =
    "\x83\x51\x81\x5B\x83\x80\x82\xF0\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48";
uint16_t LowWord(uint32_t value) { return static_cast<uint16_t>(value & 0xFFFF); }
uint16_t HighWord(uint32_t value) { return static_cast<uint16_t>(value >> 16); }
}  // namespace

platform::LResult GLibApp::WindowProc(GLibWindowHandle window, uint32_t message, platform::WParam wParam,
                                      platform::LParam lParam, GLibWindowCallbackInfo& info) {
    switch (message) {
    case win::WM_DESTROY:
        // Quit just raises a flag; the frame step throws on it in CheckQuit, outside this handler.
        Quit(0);
        info.handled = true;
        break;
    case win::WM_MOVE:
        KeepWindowPosition(window);
        break;
    case win::WM_SIZE:
        if (wParam == win::SIZE_MAXIMIZED) {
            if (!IsFullscreen() && window) platform::GetPlatform().GetPump().Post(window, win::WM_COMMAND, kFull32, 0);
        } else if (wParam != win::SIZE_MINIMIZED && window && !IsFullscreen() && !window->IsMinimized() &&
                   !window->IsMaximized()) {
            // lParam packs the client size: 0x02580320 gives width 0x0320 = 800 and height 0x0258
            // = 600.
            screen_.width = LowWord(static_cast<uint32_t>(lParam));
            screen_.height = HighWord(static_cast<uint32_t>(lParam));
        }
        break;
    case win::WM_CLOSE:
        // Claimed before the question is asked, so a declined close counts as handled too.
        info.handled = true;
        if (!info_.confirmOnClose || ShowMessageBox(kQuitQuestion, info_.caption, MessageBoxKind::OkCancel)) Quit(0);
        break;
    case win::WM_KEYDOWN:
    case win::WM_KEYUP:
    case win::WM_SYSKEYDOWN:
    case win::WM_SYSKEYUP:
        // F10 would open the system menu.
        if (wParam == win::VK_F10) info.handled = true;
        break;
    case win::WM_COMMAND:
        if (input_) input_->Suppress();
        OnCommand(LowWord(wParam));
        break;
    case win::WM_SYSCOMMAND:
        if (wParam == win::SC_MAXIMIZE && !IsFullscreen() && window) {
            platform::GetPlatform().GetPump().Post(window, win::WM_COMMAND, kFull32, 0);
            info.handled = true;
        }
        break;
    default:
        break;
    }
    return 0;
}

void GLibApp::KeepWindowPosition(GLibWindowHandle window) {
    // A minimised or maximised rectangle is not where the player left the window, so the last
    // ordinary position stays.
    if (!window || IsFullscreen() || window->IsMinimized() || window->IsMaximized()) return;
    const platform::Rect rect = window->GetRect();
    screen_.x = rect.left;
    screen_.y = rect.top;
}

void GLibApp::OnCommand(uint16_t command) {
    if (!display_) return;
    const int32_t w = info_.width, h = info_.height;
    switch (command) {
    case kFull16: (void)display_->SetScreenMode(w, h, 16, 1); break;  // infallible
    case kFull32: (void)display_->SetScreenMode(w, h, 32, 1); break;  // infallible
    case kWindowed: (void)display_->SetScreenMode(w, h, 32, 0); break;  // infallible
    // IsFullscreen reads the requested mode, not the one in use: two toggles before the next Draw
    // cancel each other.
    case kToggle: (void)display_->SetScreenMode(w, h, 32, IsFullscreen() ? 0 : 1); break;  // infallible
    default: break;
    }
}
