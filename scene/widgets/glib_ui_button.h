#pragma once
#include <cstdint>

#include "scene/widgets/glib_ui_sprite.h"

// How a button keeps its on state.
enum GLibButtonMode : int32_t {
    kButtonPush = 0,       // turns on when fired and stays on until the owner turns it off
    kButtonToggle = 1,     // flips at every firing
    kButtonMomentary = 2,  // every press ends in the frame after it began; on for one frame
};

// Bits of a button's state word, rebuilt in every frame's input pass: levels, and edges
// set only in the frame of the event.
enum GLibButtonState : uint32_t {
    kButtonOn = 0x1,
    kButtonHeld = 0x2,             // a press is in progress
    kButtonDisabled = 0x4,
    kButtonLocked = 0x8,
    kButtonFocused = 0x10,
    kButtonPressBegan = 0x100,
    kButtonPressEnded = 0x200,
    kButtonPressCancelled = 0x400,  // always with kButtonPressEnded
    kButtonFocusGained = 0x1000,
    kButtonFocusLost = 0x2000,
    kButtonChanged = 0x4000,        // push and momentary: turned on; toggle: turned on or off
};

// An interface sprite that works as a button: pressed with mouse button 0 on it or with
// the decide action while it holds the focus, released (fired when it fires on release)
// or cancelled (released off the button, the mouse capture lost, or the cancel action),
// with an on state kept by its mode. While a press is in progress the root job's focus is
// locked to it. Owners poll GetState after the frame's input pass; derived buttons may use
// the hooks, which are empty here. A disabled or locked button starts no press.
class GLibUIButton : public GLibUISprite {
public:
    // The mode and whether the button fires when the press ends (rather than when it
    // begins). A mode that is not a GLibButtonMode is refused with kGFail and reported,
    // and nothing changes.
    [[nodiscard]] virtual GResult SetMode(int32_t mode, bool triggerOnRelease);
    [[nodiscard]] virtual GResult GetMode(int32_t* mode, bool* triggerOnRelease);

    // Shows the state word; empty here.
    virtual void UpdateParts() {}
    virtual void OnFocusIn() {}
    virtual void OnFocusOut() {}
    virtual void OnPress() {}
    virtual void OnRelease(bool /*cancelled*/) {}
    // The on state was changed by Trigger or SetOn.
    virtual void OnStateChanged() {}

    // Calls OnStateChanged when the value changes to on, or changes at all for a toggle.
    void SetOn(bool on);
    bool IsOn() const { return on_; }
    bool IsOff() const { return !on_; }
    // Fires the button: push and momentary turn on, a toggle flips.
    void Trigger();
    // The state word of the last input pass (GLibButtonState bits).
    uint32_t GetState() const { return state_; }

    void OnAttach() override;
    void Terminate() override;
    void OnInput(int32_t flags, IGMouse* mouse, IGInput* input) override;

protected:
    // Any other mode than push, toggle or momentary is kept and reported at every firing
    // and every input pass; such a button never turns on by itself.
    GLibUIButton(int32_t mode, bool triggerOnRelease);

private:
    // A new press by mouse or key, when one begins this frame.
    void BeginPress(IGMouse* mouse, IGInput* input);
    // The press in progress may end or be cancelled.
    void FollowMousePress(IGMouse* mouse);
    void FollowKeyPress(IGInput* input);
    void EndPress(bool cancelled);

    bool on_ = false;
    bool pressed_ = false;
    bool pressedByMouse_ = false;
    int32_t mode_ = kButtonPush;
    bool triggerOnRelease_ = false;
    uint32_t prevState_ = 0;
    uint32_t state_ = 0;
};
