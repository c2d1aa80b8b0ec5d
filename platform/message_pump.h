#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/key_state.h"
#include "platform/message.h"
#include "platform/window.h"
#include "platform/window_system.h"

namespace platform {

// The main thread's message queue. It turns the window system's raw events into window
// messages (keys as virtual-key codes, typed text as Shift-JIS WM_CHAR bytes, a typed
// character the code page lacks as WM_UNICHAR, the input method's composition as
// WM_IME_COMPOSITION, no double clicks), keeps posted messages and window timers, the asynchronous key state, the
// mouse capture and the foreground window, and waits for the next message or a deadline.
// Everything here runs on the main thread.
class MessagePump {
public:
    enum class WaitResult { kDeadline, kMessages };

    MessagePump(Clock& clock, WindowSystem& system);
    MessagePump(const MessagePump&) = delete;
    MessagePump& operator=(const MessagePump&) = delete;
    ~MessagePump();

    // Windows are made through the pump that carries their messages. Null without a display.
    std::unique_ptr<Window> CreateWindow(const WindowParams& params);

    // Returns kMessages as soon as a message is queued (also when the deadline has already
    // passed, so that input is never starved by a late frame), kDeadline once the clock
    // reaches deadlineMs with nothing queued.
    WaitResult WaitUntil(uint32_t deadlineMs);
    // Takes the next message without waiting; false when none is queued.
    bool Peek(Message& out);
    // Hands a message to its window; 0 when it has none.
    LResult Dispatch(const Message& message);
    // Delivers at once, bypassing the queue.
    LResult Send(Window* window, uint32_t message, WParam wParam, LParam lParam);
    void Post(Window* window, uint32_t message, WParam wParam, LParam lParam);
    void PostQuit(int32_t exitCode);

    // A repeating WM_TIMER (first parameter: id) every periodMs; setting an existing
    // id restarts it. At most one WM_TIMER per timer waits in the queue.
    void SetTimer(Window* window, uint32_t id, uint32_t periodMs);
    void KillTimer(Window* window, uint32_t id);

    // The capture holder gets WM_CAPTURECHANGED when it loses the capture: released,
    // taken by another window, or when its window loses the keyboard focus.
    void SetCapture(Window* window);
    void ReleaseCapture();
    Window* GetCapture() const { return capture_; }

    // The window that has the keyboard focus, or null.
    Window* GetForegroundWindow() const { return foreground_; }
    int16_t GetAsyncKeyState(uint32_t vk) { return keys_.GetAsync(vk); }
    bool IsKeyDown(uint32_t vk) const { return keys_.IsDown(vk); }
    // Moves with every key press and release the pump takes.
    uint32_t KeyChanges() const { return keys_.Changes(); }

    // The input method's composition as of the last WM_IME_COMPOSITION, in Shift-JIS
    // ('?' for what the code page lacks), and its cursor in characters; empty when none.
    const std::string& GetComposition() const { return composition_; }
    int32_t GetCompositionCursor() const { return compositionCursor_; }

    Clock& GetClock() { return clock_; }
    WindowSystem& GetWindowSystem() { return system_; }

private:
    friend class Window;

    struct Timer {
        Window* window;
        uint32_t id;
        uint32_t period;
        uint32_t due;
    };

    void Forget(Window* window);
    void PumpEvents();
    void Translate(const InputEvent& event);
    void TranslateKey(const InputEvent& event, bool down);
    void TranslateText(const InputEvent& event);
    void TranslateComposition(const InputEvent& event);
    void QueueDueTimers();
    bool TimerQueued(const Timer& timer) const;
    // Milliseconds until the nearest timer is due; UINT32_MAX without timers.
    uint32_t NextTimerIn() const;
    void Queue(Window* window, uint32_t message, WParam wParam, LParam lParam, uint8_t modifiers = 0);
    uint32_t MouseKeyFlags() const;
    uint8_t Modifiers() const;

    Clock& clock_;
    WindowSystem& system_;
    std::deque<Message> queue_;
    std::vector<Timer> timers_;
    std::vector<Window*> windows_;
    KeyState keys_;
    Window* capture_ = nullptr;
    Window* foreground_ = nullptr;
    std::string composition_;
    int32_t compositionCursor_ = 0;
};

}  // namespace platform
