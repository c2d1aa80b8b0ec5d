#include "platform/message_pump.h"

#include <algorithm>
#include <limits>

#include "platform/text_encoding.h"
#include "platform/virtual_keys.h"
#include "platform/window_messages.h"

namespace platform {
namespace {

// Each wait lasts at most this long, so a stuck deadline never blocks for ever.
constexpr uint32_t kLongestWaitMs = 20000;

bool Reached(uint32_t now, uint32_t deadline) { return static_cast<int32_t>(deadline - now) <= 0; }

LParam PackPoint(int32_t x, int32_t y) {
    return static_cast<LParam>(win::MakeLong(static_cast<uint32_t>(x), static_cast<uint32_t>(y)));
}

// The first parameter of key messages: repeat count 1, the scan code, the Alt context
// bit, the previous-state bit for repeats and the transition bit for releases.
LParam KeyLParam(const InputEvent& event, bool down, bool alt) {
    uint32_t bits = 1u | uint32_t(event.scancode) << 16;
    if (alt) bits |= 1u << 29;
    if (!down || event.repeat) bits |= 1u << 30;
    if (!down) bits |= 1u << 31;
    return static_cast<LParam>(bits);
}

struct ButtonMessages {
    uint32_t down;
    uint32_t up;
    uint8_t vk;
};

const ButtonMessages& ButtonInfo(uint8_t button) {
    static const ButtonMessages kButtons[] = {
        {win::WM_LBUTTONDOWN, win::WM_LBUTTONUP, win::VK_LBUTTON},
        {win::WM_RBUTTONDOWN, win::WM_RBUTTONUP, win::VK_RBUTTON},
        {win::WM_MBUTTONDOWN, win::WM_MBUTTONUP, win::VK_MBUTTON},
    };
    return kButtons[button < 3 ? button : 0];
}

// Calls visit with each UTF-8 character of the text and its code page 932 form (none
// when the code page lacks it or the bytes are not UTF-8).
template <class Visit>
void ForEachUtf8Char(const std::string& text, Visit visit) {
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        length = std::min(length, text.size() - i);
        const std::string utf8 = text.substr(i, length);
        i += length;
        visit(utf8, Utf8ToCp932(utf8));
    }
}

// The code point of one UTF-8 character; 0 when it is not one.
char32_t Utf8CodePoint(const std::string& utf8) {
    static constexpr unsigned char kLeadMask[] = {0x7F, 0x1F, 0x0F, 0x07};
    const size_t length = utf8.size();
    if (length == 0 || length > 4) return 0;
    char32_t code = static_cast<unsigned char>(utf8[0]) & kLeadMask[length - 1];
    for (size_t i = 1; i < length; ++i) {
        const unsigned char byte = static_cast<unsigned char>(utf8[i]);
        if ((byte & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte & 0x3F);
    }
    return code;
}

// Keys that type a control character, as Windows translates them into WM_CHAR.
bool TypesControlChar(uint8_t vk) {
    return vk == win::VK_BACK || vk == win::VK_TAB || vk == win::VK_RETURN || vk == win::VK_ESCAPE;
}

}  // namespace

MessagePump::MessagePump(Clock& clock, WindowSystem& system) : clock_(clock), system_(system) {}

MessagePump::~MessagePump() {
    for (Window* window : windows_) window->pump_ = nullptr;
}

std::unique_ptr<Window> MessagePump::CreateWindow(const WindowParams& params) {
    std::unique_ptr<Window> window = system_.CreateWindow(params);
    if (window) {
        window->pump_ = this;
        windows_.push_back(window.get());
    }
    return window;
}

void MessagePump::Forget(Window* window) {
    std::erase(windows_, window);
    std::erase_if(queue_, [window](const Message& m) { return m.window == window; });
    std::erase_if(timers_, [window](const Timer& t) { return t.window == window; });
    if (capture_ == window) {
        capture_ = nullptr;
        system_.SetMouseCapture(false);
    }
    if (foreground_ == window) foreground_ = nullptr;
}

MessagePump::WaitResult MessagePump::WaitUntil(uint32_t deadlineMs) {
    // The window system is polled only when it may hold events: a wait that timed out has
    // looked and found none. An idle frame so costs one look at the window system, not three.
    bool looked = false;
    for (;;) {
        QueueDueTimers();
        if (!queue_.empty()) return WaitResult::kMessages;
        const uint32_t now = clock_.NowMs();
        const bool due = Reached(now, deadlineMs);
        if (due && looked) return WaitResult::kDeadline;
        if (due || system_.WaitForEvent(std::min({deadlineMs - now, NextTimerIn(), kLongestWaitMs}))) PumpEvents();
        looked = true;
    }
}

bool MessagePump::Peek(Message& out) {
    // The window system is looked at once the queue is drained, not for every message.
    if (queue_.empty()) PumpEvents();
    QueueDueTimers();
    if (queue_.empty()) return false;
    out = queue_.front();
    queue_.pop_front();
    return true;
}

LResult MessagePump::Dispatch(const Message& message) {
    if (!message.window) return 0;
    if (std::find(windows_.begin(), windows_.end(), message.window) == windows_.end()) return 0;
    return message.window->Deliver(message);
}

LResult MessagePump::Send(Window* window, uint32_t message, WParam wParam, LParam lParam) {
    return Dispatch(Message{window, message, wParam, lParam, clock_.NowMs(), 0});
}

void MessagePump::Post(Window* window, uint32_t message, WParam wParam, LParam lParam) {
    Queue(window, message, wParam, lParam);
}

void MessagePump::PostQuit(int32_t exitCode) { Queue(nullptr, win::WM_QUIT, static_cast<WParam>(exitCode), 0); }

void MessagePump::SetTimer(Window* window, uint32_t id, uint32_t periodMs) {
    const uint32_t due = clock_.NowMs() + periodMs;
    for (Timer& timer : timers_) {
        if (timer.window == window && timer.id == id) {
            timer.period = periodMs;
            timer.due = due;
            return;
        }
    }
    timers_.push_back(Timer{window, id, periodMs, due});
}

void MessagePump::KillTimer(Window* window, uint32_t id) {
    std::erase_if(timers_, [&](const Timer& t) { return t.window == window && t.id == id; });
    std::erase_if(queue_, [&](const Message& m) {
        return m.window == window && m.message == win::WM_TIMER && m.wParam == id;
    });
}

void MessagePump::SetCapture(Window* window) {
    if (capture_ == window) return;
    Window* old = capture_;
    capture_ = window;
    system_.SetMouseCapture(window != nullptr);
    if (old) Send(old, win::WM_CAPTURECHANGED, 0, 0);
}

void MessagePump::ReleaseCapture() {
    if (!capture_) return;
    Window* old = capture_;
    capture_ = nullptr;
    system_.SetMouseCapture(false);
    Send(old, win::WM_CAPTURECHANGED, 0, 0);
}

void MessagePump::PumpEvents() {
    InputEvent event;
    while (system_.PollEvent(event)) Translate(event);
}

void MessagePump::Queue(Window* window, uint32_t message, WParam wParam, LParam lParam, uint8_t modifiers) {
    queue_.push_back(Message{window, message, wParam, lParam, clock_.NowMs(), modifiers});
}

uint32_t MessagePump::MouseKeyFlags() const {
    uint32_t flags = 0;
    if (keys_.IsDown(win::VK_LBUTTON)) flags |= win::MK_LBUTTON;
    if (keys_.IsDown(win::VK_RBUTTON)) flags |= win::MK_RBUTTON;
    if (keys_.IsDown(win::VK_MBUTTON)) flags |= win::MK_MBUTTON;
    if (keys_.IsDown(win::VK_SHIFT)) flags |= win::MK_SHIFT;
    if (keys_.IsDown(win::VK_CONTROL)) flags |= win::MK_CONTROL;
    return flags;
}

uint8_t MessagePump::Modifiers() const {
    uint8_t mods = 0;
    if (keys_.IsDown(win::VK_MENU)) mods |= kModAlt;
    if (keys_.IsDown(win::VK_CONTROL)) mods |= kModControl;
    if (keys_.IsDown(win::VK_SHIFT)) mods |= kModShift;
    return mods;
}

void MessagePump::Translate(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    Window* w = event.window;
    switch (event.kind) {
        case Kind::kKeyDown: TranslateKey(event, true); break;
        case Kind::kKeyUp: TranslateKey(event, false); break;
        case Kind::kText: TranslateText(event); break;
        case Kind::kTextEditing: TranslateComposition(event); break;
        case Kind::kMouseMove:
            // The window picks the cursor for its client area before it hears of the move.
            Queue(w, win::WM_SETCURSOR, 0, static_cast<LParam>(win::MakeLong(win::HTCLIENT, win::WM_MOUSEMOVE)));
            Queue(w, win::WM_MOUSEMOVE, MouseKeyFlags(), PackPoint(event.x, event.y));
            break;
        case Kind::kMouseDown:
        case Kind::kMouseUp: {
            const ButtonMessages& info = ButtonInfo(event.button);
            const bool down = event.kind == Kind::kMouseDown;
            if (down) keys_.Press(info.vk, 0);
            else keys_.Release(info.vk, 0);
            Queue(w, down ? info.down : info.up, MouseKeyFlags(), PackPoint(event.x, event.y));
            break;
        }
        case Kind::kWheel: {
            const int32_t delta = std::clamp(event.wheel * win::WHEEL_DELTA, -32768, 32767);
            const Point screen = system_.GetCursorPos();
            Queue(w, win::WM_MOUSEWHEEL, win::MakeLong(MouseKeyFlags(), static_cast<uint32_t>(delta)),
                  PackPoint(screen.x, screen.y));
            break;
        }
        case Kind::kMoved: Queue(w, win::WM_MOVE, 0, PackPoint(event.x, event.y)); break;
        case Kind::kResized: Queue(w, win::WM_SIZE, win::SIZE_RESTORED, PackPoint(event.x, event.y)); break;
        case Kind::kMinimized: Queue(w, win::WM_SIZE, win::SIZE_MINIMIZED, 0); break;
        case Kind::kMaximized:
        case Kind::kRestored: {
            const Size size = w ? w->GetClientSize() : Size{};
            Queue(w, win::WM_SIZE, event.kind == Kind::kMaximized ? win::SIZE_MAXIMIZED : win::SIZE_RESTORED,
                  PackPoint(size.width, size.height));
            break;
        }
        case Kind::kFocusGained:
            foreground_ = w;
            Queue(w, win::WM_ACTIVATEAPP, 1, 0);
            break;
        case Kind::kFocusLost:
            if (foreground_ == w) foreground_ = nullptr;
            // Keys released elsewhere are never reported to us.
            keys_.ReleaseAll();
            if (capture_ == w) ReleaseCapture();
            Queue(w, win::WM_ACTIVATEAPP, 0, 0);
            break;
        case Kind::kExposed: Queue(w, win::WM_PAINT, 0, 0); break;
        case Kind::kCloseRequested: Queue(w, win::WM_CLOSE, 0, 0); break;
        case Kind::kQuit: PostQuit(0); break;
    }
}

void MessagePump::TranslateKey(const InputEvent& event, bool down) {
    if (event.vk == 0) return;
    // The state after the event: Alt's own press carries the Alt bit, its release does not.
    if (down) keys_.Press(event.vk, event.sidedVk);
    else keys_.Release(event.vk, event.sidedVk);
    const uint8_t mods = Modifiers();
    const bool alt = (mods & kModAlt) != 0;
    // As on Windows: keys with Alt (but not AltGr, Alt with Control), Alt itself and
    // F10 are system keys.
    const bool system =
        (alt && !(mods & kModControl)) || event.vk == win::VK_MENU || event.vk == win::VK_F10;
    uint32_t message;
    if (down) message = system ? win::WM_SYSKEYDOWN : win::WM_KEYDOWN;
    else message = system ? win::WM_SYSKEYUP : win::WM_KEYUP;
    Queue(event.window, message, event.vk, KeyLParam(event, down, alt), mods);
    if (down && !system && TypesControlChar(event.vk)) {
        Queue(event.window, win::WM_CHAR, event.vk, KeyLParam(event, down, alt), mods);
    }
}

void MessagePump::TranslateText(const InputEvent& event) {
    // Each character separately, so that one the code page lacks is told apart alone.
    ForEachUtf8Char(event.text, [&](const std::string& utf8, const std::optional<std::string>& sjis) {
        if (sjis) {
            for (char byte : *sjis) Queue(event.window, win::WM_CHAR, static_cast<unsigned char>(byte), 1);
        } else if (const char32_t code = Utf8CodePoint(utf8)) {
            Queue(event.window, win::WM_UNICHAR, code, 1);
        }
    });
}

void MessagePump::TranslateComposition(const InputEvent& event) {
    composition_.clear();
    ForEachUtf8Char(event.text, [&](const std::string&, const std::optional<std::string>& sjis) {
        composition_ += sjis ? *sjis : std::string("?");
    });
    compositionCursor_ = std::max(0, event.x);
    Queue(event.window, win::WM_IME_COMPOSITION, 0, 0);
}

bool MessagePump::TimerQueued(const Timer& timer) const {
    return std::any_of(queue_.begin(), queue_.end(), [&](const Message& m) {
        return m.window == timer.window && m.message == win::WM_TIMER && m.wParam == timer.id;
    });
}

void MessagePump::QueueDueTimers() {
    if (timers_.empty()) return;
    const uint32_t now = clock_.NowMs();
    for (Timer& timer : timers_) {
        if (!Reached(now, timer.due)) continue;
        // A late pump gets one message, not a burst: the next one is a period from now.
        timer.due = now + std::max<uint32_t>(timer.period, 1);
        if (!TimerQueued(timer)) Queue(timer.window, win::WM_TIMER, timer.id, 0);
    }
}

uint32_t MessagePump::NextTimerIn() const {
    uint32_t nearest = std::numeric_limits<uint32_t>::max();
    const uint32_t now = clock_.NowMs();
    for (const Timer& timer : timers_) {
        const int32_t left = static_cast<int32_t>(timer.due - now);
        nearest = std::min(nearest, left <= 0 ? 0u : static_cast<uint32_t>(left));
    }
    return nearest;
}

}  // namespace platform
