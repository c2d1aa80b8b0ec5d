#include "platform/window.h"

#include "platform/message_pump.h"

namespace platform {

Window::~Window() {
    if (pump_) pump_->Forget(this);
}

Point Window::ScreenToClient(Point p) {
    const Point origin = GetClientOrigin();
    return {p.x - origin.x, p.y - origin.y};
}

Point Window::ClientToScreen(Point p) {
    const Point origin = GetClientOrigin();
    return {p.x + origin.x, p.y + origin.y};
}

LResult Window::Deliver(const Message& message) {
    if (!handler_) return 0;
    // A copy, so that the handler may destroy this window or replace itself.
    const Handler handler = handler_;
    return handler(message);
}

}  // namespace platform
