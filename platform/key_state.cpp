/*
 * Keeps two flags for each virtual-key code: down now, and pressed since last asked. Press and
 * Release update the generic and the sided code from one event, and GetAsync reads both flags but
 * clears only the second.
 */
#include "platform/key_state.h"

#include "platform/virtual_keys.h"

namespace platform {
namespace {

// The other side of a sided modifier, so the generic code can be recomputed.
uint8_t OtherSide(uint8_t sided) {
    switch (sided) {
        case win::VK_LSHIFT: return win::VK_RSHIFT;
        case win::VK_RSHIFT: return win::VK_LSHIFT;
        case win::VK_LCONTROL: return win::VK_RCONTROL;
        case win::VK_RCONTROL: return win::VK_LCONTROL;
        case win::VK_LMENU: return win::VK_RMENU;
        case win::VK_RMENU: return win::VK_LMENU;
        default: return 0;
    }
}

}  // namespace

void KeyState::Press(uint8_t vk, uint8_t sidedVk) {
    ++changes_;
    for (uint8_t code : {vk, sidedVk}) {
        if (code == 0) continue;
        down_[code] = true;
        pressedSince_[code] = true;
    }
}

void KeyState::Release(uint8_t vk, uint8_t sidedVk) {
    ++changes_;
    if (sidedVk != 0) {
        down_[sidedVk] = false;
        const uint8_t other = OtherSide(sidedVk);
        // With both Shift keys held, releasing the left one clears VK_LSHIFT but leaves VK_SHIFT
        // down until the right one goes up.
        if (other != 0 && down_[other]) return;
    }
    if (vk != 0) down_[vk] = false;
}

void KeyState::ReleaseAll() {
    ++changes_;
    // pressedSince_ stays, so GetAsync still reports an earlier tap once.
    down_.fill(false);
}

int16_t KeyState::GetAsync(uint32_t vk) {
    if (vk >= 256) return 0;
    int16_t state = down_[vk] ? static_cast<int16_t>(0x8000) : 0;
    if (pressedSince_[vk]) state |= 1;
    pressedSince_[vk] = false;
    return state;
}

}  // namespace platform
