#pragma once
#include <cstdint>

namespace platform {

class Window;

// The parameter types of a window message, with the widths the engine's callbacks use.
using WParam = uint32_t;
using LParam = int32_t;
using LResult = int32_t;

// Modifier keys down when a keyboard message was made (accelerators match on them).
enum KeyModifier : uint8_t { kModAlt = 1, kModControl = 2, kModShift = 4 };

// One window message: the Windows message number and parameters of the event.
struct Message {
    Window* window = nullptr;  // null for messages to no window (WM_QUIT)
    uint32_t message = 0;
    WParam wParam = 0;
    LParam lParam = 0;
    uint32_t time = 0;     // clock milliseconds when it was queued
    uint8_t modifiers = 0; // KeyModifier bits, keyboard messages only
};

}  // namespace platform
