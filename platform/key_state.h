#pragma once
#include <array>
#include <cstdint>

namespace platform {

// The asynchronous key state: which virtual keys are down and which were pressed
// since they were last asked about. The message pump feeds it as it takes key events.
class KeyState {
public:
    // sidedVk is VK_LSHIFT and the like for a sided modifier, else 0; the generic code
    // stays down while either side is.
    void Press(uint8_t vk, uint8_t sidedVk);
    void Release(uint8_t vk, uint8_t sidedVk);
    // Everything up, as when the window loses the keyboard.
    void ReleaseAll();

    // Bit 0x8000 when down, bit 0x1 when pressed since the previous call for this key;
    // the call clears the second bit. Codes of 256 and up read 0.
    int16_t GetAsync(uint32_t vk);
    bool IsDown(uint32_t vk) const { return vk < 256 && down_[vk]; }
    // Counts the presses and releases: while it stands still, GetAsync reads what it read.
    uint32_t Changes() const { return changes_; }

private:
    std::array<bool, 256> down_{};
    std::array<bool, 256> pressedSince_{};
    uint32_t changes_ = 0;
};

}  // namespace platform
