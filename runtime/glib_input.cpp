/*
 * Turns key and mouse button readings into the states of numbered actions, with press, hold,
 * repeat and release told apart. Poll takes the time and the mouse, reads the keys bound to the
 * actions through ReadKey and hands the result to UpdateAction; the queries then answer from what
 * that poll left. Once all actions are at rest, Poll skips the walk until input or a changed
 * binding calls for it.
 */
#include "runtime/glib_input.h"

#include <algorithm>
#include <utility>

#include "foundation/class_guids.h"
#include "foundation/glib_if_singleton.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/ig_counter.h"
#include "platform/platform.h"
#include "platform/virtual_keys.h"

namespace {

// Both ends of a range are included. A key outside these ranges can be bound to an action, but
// Poll passes over it, except for the minus key the constructor adds.
constexpr std::pair<uint32_t, uint32_t> kWatchedRanges[] = {
    {1, 4},     {8, 9},     {12, 13},   {16, 20},   {27, 27},   {32, 41},   {43, 57},   {65, 90},
    {96, 135},  {136, 137}, {146, 146}, {149, 150}, {186, 192}, {219, 223}, {226, 226},
};

// A key of 0 marks an unused slot and is not bound.
struct NavigationBinding {
    uint32_t action;
    uint32_t keys[2];
};
constexpr NavigationBinding kNavigation[] = {
    {kActionUp, {win::VK_UP, win::VK_NUMPAD8}},       {kActionDown, {win::VK_DOWN, win::VK_NUMPAD2}},
    {kActionLeft, {win::VK_LEFT, win::VK_NUMPAD4}},   {kActionRight, {win::VK_RIGHT, win::VK_NUMPAD6}},
    {kActionDecide, {win::VK_RETURN, 0}},             {kActionCancel, {win::VK_ESCAPE, 0}},
};

// The top bit makes this value negative as an int16_t, which matters where ReadKey stores it.
constexpr int16_t kDown = static_cast<int16_t>(0x8000);

}  // namespace

GLibInput::GLibInput() {
    for (const auto& [first, last] : kWatchedRanges)
        for (uint32_t key = first; key <= last; ++key) watched_[key] = true;
    // The key for the minus sign depends on the keyboard layout, so it is asked for; 0 adds
    // nothing.
    if (const uint8_t minus = platform::GetPlatform().GetWindowSystem().VirtualKeyForChar('-')) watched_[minus] = true;
    (void)SetDefaultActions();  // infallible
}

GResult GLibInput::ClearActions() {
    actions_.clear();
    return kGOk;
}

GResult GLibInput::RemoveAction(uint32_t id) {
    actions_.erase(id);
    return kGOk;
}

GResult GLibInput::SetDefaultActions() {
    // Each of the 256 key codes is also an action of the same number, so a single key can be
    // queried without binding it first.
    for (uint32_t key = 0; key < 256; ++key) {
        (void)SetRepeat(key, true);  // infallible
        (void)AddKey(key, key);  // infallible
    }
    for (const NavigationBinding& binding : kNavigation) {
        (void)SetRepeat(binding.action, true);  // infallible
        for (uint32_t key : binding.keys)
            if (key) (void)AddKey(binding.action, key);  // infallible
    }
    return kGOk;
}

GResult GLibInput::SetRepeat(uint32_t id, bool repeat) {
    // A changed binding or state makes the next Poll walk the actions even if no key was touched.
    settled_ = false;
    actions_[id].repeat = repeat;
    return kGOk;
}

GResult GLibInput::AddKey(uint32_t id, uint32_t key) {
    settled_ = false;
    // Creates the action if the id is new. Keys are appended without a check for duplicates, so
    // binding the same key twice lists it twice.
    actions_[id].keys.push_back(key);
    return kGOk;
}

GResult GLibInput::SetRepeatTiming(uint32_t delayMs, uint32_t intervalMs) {
    repeatDelay_ = delayMs;
    repeatInterval_ = intervalMs;
    return kGOk;
}

const InputAction* GLibInput::FindAction(uint32_t id) const {
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : &it->second;
}

uint32_t GLibInput::GetState(uint32_t id) {
    const InputAction* action = FindAction(id);
    return action && !suppressed_ ? action->state : 0;
}

bool GLibInput::HasKey(uint32_t id, uint32_t key) {
    const InputAction* action = FindAction(id);
    return action && std::find(action->keys.begin(), action->keys.end(), key) != action->keys.end();
}

bool GLibInput::IsTriggered(uint32_t id) { return (GetState(id) & kInputTrigger) != 0; }

uint32_t GLibInput::GetHoldTime(uint32_t id) {
    const InputAction* action = FindAction(id);
    if (!action || suppressed_ || action->state == 0) return 0;
    // Unsigned subtraction stays right when the millisecond counter wraps between the press and
    // this poll.
    return pollTime_ - action->firstPressTime;
}

GResult GLibInput::SetState(uint32_t id, uint32_t state) {
    const auto it = actions_.find(id);
    // An unknown id is ignored, not created. Only the state changes, not wasHeld, so the next Poll
    // works out the state afresh from the keys.
    if (it != actions_.end()) it->second.state = state;
    settled_ = false;
    return kGOk;
}

int16_t GLibInput::ReadKey(uint32_t key, bool live) {
    // A key is read once per poll and shared by the actions bound to it. GetAsyncKeyState clears
    // its pressed-since bit when read, so a second action asking again would miss a short tap.
    if (readings_[key] >= 0) return static_cast<int16_t>(readings_[key]);
    platform::MessagePump& pump = platform::GetPlatform().GetPump();
    int16_t reading = 0;
    if (!live) {
        pump.GetAsyncKeyState(key);  // drops the pressed-since bit of the dead time
    } else if (key == win::VK_LBUTTON || key == win::VK_RBUTTON || key == win::VK_MBUTTON) {
        const int32_t button = key == win::VK_LBUTTON ? 0 : key == win::VK_RBUTTON ? 1 : 2;
        const uint32_t flags = mouse_ ? mouse_->GetButton(button) : 0;
        if (flags & 0x9) reading = kDown;
        else if (flags & 0x2) reading = 1;
    } else if (key == kWheelUp || key == kWheelDown) {
        const int32_t wheel = mouse_ ? mouse_->GetWheel() : 0;
        if (key == kWheelUp ? wheel > 0 : wheel < 0) reading = kDown;
    } else {
        reading = pump.GetAsyncKeyState(key);
    }
    // Stored unsigned, so that 0x8000 is kept as 32768 and not as a negative number, which would
    // pass for the unread mark -1.
    readings_[key] = static_cast<uint16_t>(reading);
    return reading;
}

GResult GLibInput::Poll(bool active) {
    IGCounter* counter = GLibIfSingleton<IGCounter>::GetInstance(kInstanceCounter);
    const uint32_t now = counter ? counter->GetTime() : 0;
    readings_.fill(-1);
    anyPressed_ = anyActive_ = suppressed_ = false;

    if (!active) lastInactiveTime_ = now;
    // Keys count only once kLiveDelayMs have passed since the last inactive poll, so input meant
    // for another window does not leak in on the return.
    const bool live = now - lastInactiveTime_ >= kLiveDelayMs;

    pollTime_ = now;
    ref_ptr<IGMouse> mouse;
    if (IGInterfaceMng* mng = GetInterfaceMng(); !mng || GFailed(mng->GetInstance(kInstanceMouse, mouse.PrepareOutPtr())))
        mouse.Release();
    // Borrowed from the local reference, so it is valid only during this call and is cleared at
    // the end.
    mouse_ = mouse.Get();
    previousMousePos_ = mousePos_;
    if (mouse_) mousePos_ = *mouse_->GetPos();
    mouseMoved_ = mousePos_.x != previousMousePos_.x || mousePos_.y != previousMousePos_.y;

    // With every action at rest after a live poll and no key or button touched since, each
    // would read nothing and stay at rest: the walk over them all is skipped.
    const uint32_t keyChanges = platform::GetPlatform().GetPump().KeyChanges();
    if (!settled_ || keyChanges != keyChanges_ || !MouseQuiet()) {
        for (auto& [id, action] : actions_) {
            bool held = false;
            for (uint32_t key : action.keys) {
                if (!IsWatched(key)) continue;
                // The low bit counts too: a key pressed and released between two polls still gives
                // one poll of being held. The loop goes on after a hit, so the other keys'
                // pressed-since bits are used up as well.
                if (ReadKey(key, live) & (kDown | 1)) held = true;
            }
            UpdateAction(action, held);
        }
        // A release also counts as active, so one more walk follows it and brings the state back
        // to 0.
        settled_ = live && !anyActive_;
        // Keeps the count taken before the walk, so a change that arrives during it is noticed at
        // the next poll.
        keyChanges_ = keyChanges;
    }
    mouse_ = nullptr;
    return kGOk;
}

bool GLibInput::MouseQuiet() const {
    if (!mouse_) return true;
    return mouse_->GetButton(0) == 0 && mouse_->GetButton(1) == 0 && mouse_->GetButton(2) == 0 && mouse_->GetWheel() == 0;
}

void GLibInput::UpdateAction(InputAction& action, bool held) {
    if (held) anyActive_ = true;
    // The change against wasHeld makes the press and the release last one poll each.
    if (held && !action.wasHeld) {
        action.state = kInputHeld | kInputTrigger | kInputFirst;
        action.firstPressTime = pollTime_;
        action.repeatCount = 0;
        anyPressed_ = true;
    } else if (held) {
        action.state = kInputHeld;
        if (action.repeat) {
            // With a delay of 400 and an interval of 100, the first repeat comes after 400 ms and
            // the next after 500. If a slow frame arrives at 750, it triggers once and sets the
            // count to 350 / 100 + 1 = 4, so the next is due after 800. An interval of 0 skips the
            // division and triggers at every poll.
            const uint32_t elapsed = pollTime_ - action.firstPressTime;
            if (action.repeatCount == 0 && elapsed > repeatDelay_) {
                action.state = kInputHeld | kInputTrigger;
                action.repeatCount = 1;
            } else if (action.repeatCount > 0 && elapsed > repeatDelay_ + action.repeatCount * repeatInterval_) {
                action.state = kInputHeld | kInputTrigger;
                // Slow frames catch up: the count follows the time, one trigger per poll.
                action.repeatCount = repeatInterval_ ? (elapsed - repeatDelay_) / repeatInterval_ + 1 : action.repeatCount + 1;
            }
        }
    } else if (action.wasHeld) {
        action.state = kInputReleased;
        action.repeatCount = 0;
        anyActive_ = true;
    } else {
        action.state = 0;
    }
    action.wasHeld = held;
}
