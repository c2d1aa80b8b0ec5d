#pragma once
#include <cstdint>

namespace platform {

struct VirtualKeyCode {
    uint8_t vk = 0;     // 0: the key has no virtual-key code
    uint8_t sided = 0;  // VK_LSHIFT and the like for sided modifiers, else 0
};

// The one table from SDL scancodes (the USB HID key usage numbers) to Windows virtual-key
// codes, by key position on a US layout, as the key configuration expects them.
VirtualKeyCode VirtualKeyFromScancode(int scancode);
// The reverse, for the generic code of a key; -1 when no key has it.
int ScancodeFromVirtualKey(uint8_t vk);

}  // namespace platform
