#pragma once
#include <cstdint>

#include "foundation/iunknown.h"
#include "imaging/geometry.h"

class IGWindow;

// Action states: bit 0x100 held, 0x10 triggered (first frame or auto-repeat), 0x1 first
// frame, 0x2 released in this frame.
enum GLibInputState : uint32_t {
    kInputFirst = 0x1,
    kInputReleased = 0x2,
    kInputTrigger = 0x10,
    kInputHeld = 0x100,
};

// The navigation actions the root job reads for keyboard focus.
enum GLibInputAction : uint32_t {
    kActionUp = 4096,
    kActionDown = 4097,
    kActionLeft = 4098,
    kActionRight = 4099,
    kActionDecide = 4101,
    kActionCancel = 4102,
};

// The input service: actions bound to virtual-key codes, polled once per frame.
class IGInput : public IUnknown {
public:
    [[nodiscard]] virtual GResult Init(IGWindow* window) = 0;
    [[nodiscard]] virtual GResult ClearActions() = 0;
    [[nodiscard]] virtual GResult RemoveAction(uint32_t id) = 0;
    [[nodiscard]] virtual GResult SetDefaultActions() = 0;
    [[nodiscard]] virtual GResult SetRepeat(uint32_t id, bool repeat) = 0;
    [[nodiscard]] virtual GResult AddKey(uint32_t id, uint32_t key) = 0;
    [[nodiscard]] virtual GResult SetRepeatTiming(uint32_t delayMs, uint32_t intervalMs) = 0;
    virtual uint32_t GetState(uint32_t id) = 0;
    virtual bool IsTriggered(uint32_t id) = 0;
    virtual uint32_t GetHoldTime(uint32_t id) = 0;
    virtual bool AnyKeyPressed() = 0;
    virtual bool AnyKeyActive() = 0;
    [[nodiscard]] virtual GResult SetState(uint32_t id, uint32_t state) = 0;
    virtual const GPoint* GetMousePos() = 0;
    virtual bool IsMouseMoved() = 0;
    virtual void Suppress() = 0;
    virtual bool IsSuppressed() = 0;
    [[nodiscard]] virtual GResult Poll(bool active) = 0;
    // Whether the key is bound to the action (false when the action does not exist).
    virtual bool HasKey(uint32_t id, uint32_t key) = 0;
};
