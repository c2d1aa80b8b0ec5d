/*
 * Drives the window's opacity and input lock from the current command and its elapsed time,
 * calling the subclass hooks along the way.
 */
#include "screens/gallery/memory_window.h"

#include "foundation/easing.h"

namespace {

constexpr int32_t kCloseHoldMs = 200;

}  // namespace

void MemoryWindow::Animate(int32_t elapsedMs) {
    const std::string& command = GetCommand();
    if (command.empty()) {
        (void)LockInput(false);  // infallible
        OnIdle();
    } else if (command == "open") {
        SetAlpha(EaseByte(kEaseQuadOut, kOpenMs, elapsedMs, 0, 255));
        if (elapsedMs >= kOpenMs) EndCommand();
    } else if (command == "close") {
        (void)LockInput(true);  // infallible
        if (elapsedMs >= kCloseMs) {
            SetAlpha(0);
            EndCommand();
        } else {
            OnClosing();
            // The opacity is left alone during the hold; the fade then counts from its end, so 400
            // ms into the command is 200 of its 400 ms.
            if (elapsedMs >= kCloseHoldMs)
                SetAlpha(EaseByte(kEaseQuadOut, kCloseMs - kCloseHoldMs, elapsedMs - kCloseHoldMs, 255, 0));
        }
    } else {
        (void)LockInput(true);  // infallible
        EndCommand();
    }
    AfterAnimate();
}
