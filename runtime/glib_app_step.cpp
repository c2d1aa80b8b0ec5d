#include "platform/platform.h"
#include "platform/virtual_keys.h"
#include "platform/window_messages.h"
#include "runtime/glib_app.h"

namespace {
bool Reached(uint32_t now, uint32_t due) { return static_cast<int32_t>(due - now) <= 0; }
}  // namespace

void GLibApp::Step() {
    platform::Clock& clock = platform::GetPlatform().GetClock();
    if (counter_) counter_->Tick();

    const bool hasWindow = HasWindowHandle();
    if (hasWindow) {
        if (mouse_) (void)mouse_->Update(IsActive());  // best-effort
        if (input_) (void)input_->Poll(IsActive());  // best-effort
        if (seMng_) (void)seMng_->Update();  // best-effort
        if (musicMng_) (void)musicMng_->Update();  // best-effort
    }

    // Back in the foreground (and Alt up) the application counts as active only after
    // the activity timer has run for a while, so the click that brought it back is ignored.
    platform::MessagePump& pump = platform::GetPlatform().GetPump();
    if (activity_ && (!hasWindow || window_->GetHwnd() != pump.GetForegroundWindow() || pump.IsKeyDown(win::VK_MENU)))
        activity_->Set(0, 0);

    if (display_) (void)display_->Draw(true);  // best-effort
    else if (rootJob_) (void)rootJob_->UpdateFrame();  // best-effort

    // The wait for a frame that is not due yet gives the processor away by itself; a yield
    // only matters when the loop would run straight on.
    const bool active = IsActive();
    const bool late = !hasWindow || Reached(clock.NowMs(), frameDueMs_);
    if (!active) clock.Sleep(4);
    else if (late) clock.Yield();

    if (hasWindow) {
        WaitForFrame();
        ArmFrame(active);
        if (late) clock.Yield();
        if (counter_) counter_->SetPaused(false);
    }
    CheckQuit();
}

void GLibApp::WaitForFrame() {
    platform::MessagePump& pump = platform::GetPlatform().GetPump();
    platform::Clock& clock = pump.GetClock();
    for (;;) {
        if (pump.WaitUntil(frameDueMs_) == platform::MessagePump::WaitResult::kDeadline) return;
        platform::Message message;
        while (pump.Peek(message)) PreTranslateMessage(message);
        // A frame that is already due still drains the queue once, but does not wait on.
        if (Reached(clock.NowMs(), frameDueMs_)) return;
    }
}

void GLibApp::ArmFrame(bool active) {
    frameDueMs_ = platform::GetPlatform().GetClock().NowMs() + (active ? activePeriod_ : inactivePeriod_);
}

void GLibApp::PreTranslateMessage(const platform::Message& message) {
    platform::MessagePump& pump = platform::GetPlatform().GetPump();
    if (accelerators_.IsEmpty() || !accelerators_.Translate(pump, message)) pump.Dispatch(message);
    if (message.message == win::WM_QUIT) Quit(0);
}
