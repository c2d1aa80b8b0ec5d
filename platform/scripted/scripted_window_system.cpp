/*
 * Plays input without a screen, from a time-ordered queue on a stepped clock. PushAt files events,
 * WaitForEvent moves the clock to the next one or to the time-out, and PollEvent hands out what
 * has come due. Windows enter the system's list when built and leave it when destroyed, so the
 * system must outlive them.
 */
#include "platform/scripted/scripted_window_system.h"

#include <algorithm>

#include "platform/virtual_keys.h"

namespace platform {
namespace {

// The signed difference holds across the 32-bit wrap: at now 5, time 0xFFFFFFF0 is 21 ms past,
// hence due.
bool Due(uint32_t now, uint32_t time) { return static_cast<int32_t>(time - now) <= 0; }

}  // namespace

ScriptedWindow::ScriptedWindow(ScriptedWindowSystem& system, const WindowParams& params)
    : caption(params.caption),
      origin{params.x + kFrame.left, params.y + kFrame.top},
      size{params.width, params.height},
      visible(params.visible),
      resizable(params.resizable),
      system_(system) {
    system_.windows_.push_back(this);
}

ScriptedWindow::~ScriptedWindow() { std::erase(system_.windows_, this); }

Rect ScriptedWindow::GetRect() {
    // A 640x480 window made at (100, 100) has its client origin at (104, 124) and reports (100,
    // 100, 748, 608).
    const Rect frame = frameKnown ? kFrame : Rect{};
    return {origin.x - frame.left, origin.y - frame.top, origin.x + size.width + frame.right,
            origin.y + size.height + frame.bottom};
}

bool ScriptedWindow::SetFullscreen(FullscreenKind kind, const DisplayMode& mode) {
    // Going back to windowed is never refused; a refusal leaves the kind and mode as they were.
    if (refuseFullscreen && kind != FullscreenKind::kWindowed) return false;
    fullscreen = kind;
    fullscreenMode = mode;
    return true;
}

void ScriptedWindowSystem::PushAt(uint32_t timeMs, const InputEvent& event) {
    // Kept in time order; events of the same time stay in the order pushed.
    auto it = std::upper_bound(events_.begin(), events_.end(), timeMs, [this](uint32_t t, const Timed& e) {
        // Signed distances from now, so the order survives the clock's wrap.
        return static_cast<int32_t>(t - clock_.NowMs()) < static_cast<int32_t>(e.time - clock_.NowMs());
    });
    events_.insert(it, Timed{timeMs, event});
}

std::unique_ptr<Window> ScriptedWindowSystem::CreateWindow(const WindowParams& params) {
    if (!canCreateWindows) return nullptr;
    return std::make_unique<ScriptedWindow>(*this, params);
}

std::unique_ptr<Presenter> ScriptedWindowSystem::CreatePresenter(Window&, bool accelerated) {
    if (accelerated && !acceleratedAvailable) return nullptr;
    auto presenter = std::make_unique<CapturePresenter>();
    presenter->accelerated = accelerated;
    presenter->keepPixels = keepFrames;
    lastPresenter = presenter.get();
    ++presentersMade;
    return presenter;
}

bool ScriptedWindowSystem::PollEvent(InputEvent& out) {
    for (;;) {
        if (events_.empty() || !Due(clock_.NowMs(), events_.front().time)) return false;
        out = events_.front().event;
        events_.pop_front();
        // As a window system does, typed text and compositions reach the program only
        // while its text input is on.
        const bool text = out.kind == InputEvent::Kind::kText || out.kind == InputEvent::Kind::kTextEditing;
        if (!text || textInputOn) return true;
    }
}

bool ScriptedWindowSystem::WaitForEvent(uint32_t timeoutMs) {
    ++waitCount;
    const uint32_t now = clock_.NowMs();
    // At now 100, an event at 130 and a time-out of 50 set the clock to 130; a time-out of 20 ends
    // at 120 with false. True can still be followed by an empty poll, when the event is text that
    // PollEvent drops.
    if (!events_.empty() && static_cast<int32_t>(events_.front().time - now) <= static_cast<int32_t>(timeoutMs)) {
        if (!Due(now, events_.front().time)) clock_.Set(events_.front().time);
        return true;
    }
    clock_.Advance(timeoutMs);
    return false;
}

uint8_t ScriptedWindowSystem::VirtualKeyForChar(char c) {
    // Letter key codes equal the uppercase ASCII codes, so both cases give one key.
    if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<uint8_t>(c);
    if (c == '-') return win::VK_OEM_MINUS;
    if (c == ' ') return win::VK_SPACE;
    return 0;
}

}  // namespace platform
