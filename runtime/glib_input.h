#pragma once
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "runtime/ig_input.h"
#include "runtime/ig_mouse.h"

// One action: the keys bound to it and its per-frame state.
struct InputAction {
    std::vector<uint32_t> keys;  // in the order added; a key may appear twice
    uint32_t firstPressTime = 0;
    bool wasHeld = false;
    uint32_t state = 0;
    bool repeat = false;
    uint32_t repeatCount = 0;
};

// The input service: every bound key is read once per poll, the mouse buttons and the
// wheel count as keys, and each action gets its first-press, repeat, hold and release bits.
class GLibInput : public GLibUnknown<IGInput> {
public:
    static constexpr uint32_t kDefaultRepeatDelayMs = 400;
    static constexpr uint32_t kDefaultRepeatIntervalMs = 150;
    // Keys stay dead this long after the application was last inactive.
    static constexpr uint32_t kLiveDelayMs = 200;
    // Pseudo-keys for the wheel turned away from and towards the user.
    static constexpr uint32_t kWheelUp = 136;
    static constexpr uint32_t kWheelDown = 137;

    GLibInput();

    [[nodiscard]] GResult Init(IGWindow*) override { return kGOk; }
    [[nodiscard]] GResult ClearActions() override;
    [[nodiscard]] GResult RemoveAction(uint32_t id) override;
    [[nodiscard]] GResult SetDefaultActions() override;
    [[nodiscard]] GResult SetRepeat(uint32_t id, bool repeat) override;
    [[nodiscard]] GResult AddKey(uint32_t id, uint32_t key) override;
    [[nodiscard]] GResult SetRepeatTiming(uint32_t delayMs, uint32_t intervalMs) override;
    uint32_t GetState(uint32_t id) override;
    bool IsTriggered(uint32_t id) override;
    uint32_t GetHoldTime(uint32_t id) override;
    bool AnyKeyPressed() override { return !suppressed_ && anyPressed_; }
    bool AnyKeyActive() override { return !suppressed_ && anyActive_; }
    [[nodiscard]] GResult SetState(uint32_t id, uint32_t state) override;
    const GPoint* GetMousePos() override { return &mousePos_; }
    bool IsMouseMoved() override { return mouseMoved_; }
    void Suppress() override { suppressed_ = true; }
    bool IsSuppressed() override { return suppressed_; }
    [[nodiscard]] GResult Poll(bool active) override;
    bool HasKey(uint32_t id, uint32_t key) override;

    bool IsWatched(uint32_t key) const { return key < 256 && watched_[key]; }
    // Null when the action does not exist.
    const InputAction* FindAction(uint32_t id) const;

private:
    int16_t ReadKey(uint32_t key, bool live);
    // No mouse button flag and no wheel turn this frame.
    bool MouseQuiet() const;
    void UpdateAction(InputAction& action, bool held);

    std::unordered_map<uint32_t, InputAction> actions_;
    uint32_t repeatDelay_ = kDefaultRepeatDelayMs;
    uint32_t repeatInterval_ = kDefaultRepeatIntervalMs;
    std::array<bool, 256> watched_{};
    std::array<int32_t, 256> readings_{};  // -1 until read in this poll
    uint32_t pollTime_ = 0;
    bool suppressed_ = false;
    bool mouseMoved_ = false;
    GPoint mousePos_;
    GPoint previousMousePos_;
    bool anyPressed_ = false;
    bool anyActive_ = false;
    // Every action's state is 0 and none was held at the last live poll, and nothing has
    // changed the actions since; keyChanges_ is the pump's count of key changes then.
    bool settled_ = false;
    uint32_t keyChanges_ = 0;
    uint32_t lastInactiveTime_ = 0;
    IGMouse* mouse_ = nullptr;  // for the length of a poll
};
