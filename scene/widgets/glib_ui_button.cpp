/*
 * Carries a press from its first frame to its end and keeps the on state that the press fires.
 * OnInput drives it: each pass rebuilds state_ from the flags, the focus, pressed_ and on_, then
 * finds changes by comparing with prevState_. A press begins in BeginPress, which locks the focus,
 * is followed by mouse or by key, and finishes in EndPress, which gives the lock back. Trigger and
 * SetOn change on_ at once, but the state word shows it only when OnInput next copies on_ into it.
 */
#include "scene/widgets/glib_ui_button.h"

#include "foundation/error_report.h"
#include "runtime/glib_mouse.h"
#include "runtime/ig_input.h"

GLibUIButton::GLibUIButton(int32_t mode, bool triggerOnRelease) { (void)SetMode(mode, triggerOnRelease); }  // infallible

namespace {

bool IsValidMode(int32_t mode) { return mode == kButtonPush || mode == kButtonToggle || mode == kButtonMomentary; }

// "GLibUIButton 不正なボタンモードです(%d)": the mode
constexpr char kInvalidMode[] =
    "GLibUIButton \x95\x73\x90\xB3\x82\xC8\x83\x7B\x83\x5E\x83\x93\x83\x82\x81\x5B\x83\x68\x82\xC5\x82\xB7(%d)";

void ReportInvalidMode(int32_t mode) { ReportError(kInvalidMode, mode); }

}  // namespace

GResult GLibUIButton::SetMode(int32_t mode, bool triggerOnRelease) {
    mode_ = mode;
    triggerOnRelease_ = triggerOnRelease;
    return kGOk;
}

GResult GLibUIButton::GetMode(int32_t* mode, bool* triggerOnRelease) {
    if (mode) *mode = mode_;
    if (triggerOnRelease) *triggerOnRelease = triggerOnRelease_;
    return kGOk;
}

void GLibUIButton::SetOn(bool on) {
    // Setting the value it already has is silent, so an owner may call this every frame without
    // causing repeated hooks.
    if (on == on_) return;
    on_ = on;
    if (on || mode_ == kButtonToggle) OnStateChanged();
}

void GLibUIButton::Trigger() {
    // A button of an invalid mode says so at every firing and never turns on.
    if (!IsValidMode(mode_)) {
        ReportInvalidMode(mode_);
    } else if (mode_ == kButtonToggle) {
        on_ = !on_;
        OnStateChanged();
    } else if (!on_) {
        // While the button is still on, another firing does nothing and calls no hook.
        on_ = true;
        OnStateChanged();
    }
}

void GLibUIButton::OnAttach() {
    pressed_ = false;
    prevState_ = state_ = 0;
}

void GLibUIButton::Terminate() {
    // The lock is returned only for a press in progress. That press ends without OnRelease or
    // Trigger, and on_ keeps its value.
    if (pressed_) ReleaseFocusLock();
    pressed_ = false;
    prevState_ = state_ = 0;
}

void GLibUIButton::BeginPress(IGMouse* mouse, IGInput* input) {
    const uint32_t buttons = mouse ? mouse->GetButton(0) : 0;
    // The mouse is tested first, so a click and a decide in the same frame make a mouse press. A
    // set button bit also implies that mouse is not null.
    if ((buttons & GLibMouse::kPressed) && HitTest(*mouse->GetPos())) {
        pressedByMouse_ = true;
    } else if (input && (input->GetState(kActionDecide) & kInputFirst)) {
        pressedByMouse_ = false;
    } else {
        return;
    }
    LockFocusToSelf();
    pressed_ = true;
    OnPress();
    if (!triggerOnRelease_) Trigger();
    state_ |= kButtonPressBegan;
    // A click that came and went between two frames ends in the frame it began in.
    if (pressedByMouse_ && ReleasedBeforeFrame(buttons)) EndPress(!HitTest(*mouse->GetPos()));
}

void GLibUIButton::FollowMousePress(IGMouse* mouse) {
    const uint32_t buttons = mouse ? mouse->GetButton(0) : 0;
    // A momentary press ends here even if the button is still down. Moving off the button before
    // that pass makes it a cancelled press.
    if (mode_ == kButtonMomentary || (buttons & GLibMouse::kReleased)) {
        EndPress(!(mouse && HitTest(*mouse->GetPos())));
    } else if (buttons & GLibMouse::kCaptureLost) {
        EndPress(true);
    }
}

void GLibUIButton::FollowKeyPress(IGInput* input) {
    // Without an input device the release could never be seen, so the press ends as a normal one
    // instead of holding the focus lock.
    if (mode_ == kButtonMomentary || !input || (input->GetState(kActionDecide) & kInputReleased)) {
        EndPress(false);
    } else if (input->GetState(kActionCancel) & kInputTrigger) {
        EndPress(true);
    }
}

void GLibUIButton::EndPress(bool cancelled) {
    OnRelease(cancelled);
    pressed_ = false;
    // A cancelled press does not fire here, but one that already fired when it began keeps the on
    // state it set.
    if (!cancelled && triggerOnRelease_) Trigger();
    state_ |= cancelled ? kButtonPressEnded | kButtonPressCancelled : kButtonPressEnded;
    ReleaseFocusLock();
}

void GLibUIButton::OnInput(int32_t flags, IGMouse* mouse, IGInput* input) {
    prevState_ = state_;
    state_ = 0;
    if (flags & kUIDisabled) state_ |= kButtonDisabled;
    if (flags & kUIInputLocked) state_ |= kButtonLocked;

    if (HasFocus()) {
        state_ |= kButtonFocused;
        if (!pressed_) {
            // The flags only bar a new press; one already in progress is still followed to its end
            // after the button is disabled or locked.
            if (flags == 0) BeginPress(mouse, input);
        } else if (pressedByMouse_) {
            FollowMousePress(mouse);
        } else {
            FollowKeyPress(input);
        }
    }
    if (pressed_) state_ |= kButtonHeld;

    // A momentary button's on state lasts exactly one frame.
    if (mode_ == kButtonMomentary && (prevState_ & kButtonOn) && on_) on_ = false;
    if (on_) state_ |= kButtonOn;
    // Going from on to off gives 0x1 ^ 0x0 = 0x1: a toggle reports the change, while the other
    // modes mask it with the new state, get 0 and report nothing.
    const uint32_t onChange = (prevState_ ^ state_) & kButtonOn;
    if (!IsValidMode(mode_)) ReportInvalidMode(mode_);
    else if (mode_ == kButtonToggle ? onChange != 0 : (onChange & state_) != 0) state_ |= kButtonChanged;

    if (!(prevState_ & kButtonFocused) && (state_ & kButtonFocused)) {
        state_ |= kButtonFocusGained;
        OnFocusIn();
    } else if ((prevState_ & kButtonFocused) && !(state_ & kButtonFocused)) {
        state_ |= kButtonFocusLost;
        OnFocusOut();
    }
    // Runs last so that it sees the finished word, with the change and focus bits in place.
    UpdateParts();
}
