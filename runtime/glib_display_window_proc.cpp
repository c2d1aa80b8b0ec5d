// The display's share of the window messages: it keeps the windowed position, repaints
// on exposure and after resizes, keeps the aspect of the mode, and leaves full screen
// when the application loses the focus.
#include "platform/window_messages.h"
#include "runtime/display_geometry.h"
#include "runtime/glib_display_dx9.h"

platform::LResult GLibDisplayDx9::WindowCallback(GLibWindowHandle window, uint32_t message, platform::WParam wParam,
                                                 platform::LParam lParam, GLibWindowCallbackInfo& info) {
    switch (message) {
    case win::WM_MOVE:
        if (window && !modeChanging_ && (current_.fullscreen & 0xFF) == 0 && !window->IsMinimized() &&
            !window->IsMaximized()) {
            const platform::Rect rect = window->GetRect();
            requested_.x = current_.x = rect.left;
            requested_.y = current_.y = rect.top;
        }
        break;
    case win::WM_SIZE:
        if (presenter_) presenter_->OnSize();
        (void)Invalidate(nullptr);  // infallible
        KeepAspectAfterResize(window, wParam, lParam);
        break;
    case win::WM_PAINT:
        // The platform does not say which part was exposed.
        (void)Invalidate(nullptr);  // infallible
        info.handled = true;
        break;
    case win::WM_ERASEBKGND:
    case win::WM_GETMINMAXINFO:
        info.handled = true;
        break;
    case win::WM_ACTIVATEAPP: {
        int32_t width = 0, height = 0, depth = 0;
        uint8_t fullscreen = 0;
        (void)GetScreenMode(&width, &height, &depth, &fullscreen);  // infallible
        playerLeft_ = wParam == 0;
        if (playerLeft_ && fullscreen) (void)SetScreenMode(width, height, depth, 0);  // infallible
        // A minimised window stays so: here only the player minimises it, and only the
        // player brings it back.
        if (!presenter_) info.handled = true;
        break;
    }
    default:
        break;
    }
    return 0;
}

// The platform reports a resize only once it happened: the client is corrected to the
// mode's aspect afterwards, by the edge that moved (a changed width counts as a side or
// a corner, a changed height alone as the top or bottom edge).
void GLibDisplayDx9::KeepAspectAfterResize(GLibWindowHandle window, platform::WParam kind, platform::LParam lParam) {
    const GSize client{win::LoWord(static_cast<uint32_t>(lParam)), win::HiWord(static_cast<uint32_t>(lParam))};
    const GSize before = lastClient_;
    lastClient_ = client;
    if (!window || kind != win::SIZE_RESTORED || modeChanging_ || (current_.fullscreen & 0xFF) != 0 ||
        window->IsMinimized() || window->IsMaximized() || client == before)
        return;
    const GSize fitted = KeepAspect(client, {current_.width, current_.height}, client.width != before.width);
    if (fitted == client || fitted.width <= 0 || fitted.height <= 0) return;
    lastClient_ = fitted;
    window->SetClientSize(fitted.width, fitted.height);
}
