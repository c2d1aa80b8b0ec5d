#pragma once
#include <cstdint>
#include <string>

namespace platform {

class Window;

// A raw event as a window system reports it, already in the engine's terms (keys as
// virtual-key codes, positions in client pixels). The message pump turns it into
// window messages; the test window system scripts these directly.
struct InputEvent {
    enum class Kind {
        kKeyDown,
        kKeyUp,
        kText,          // text typed, UTF-8
        kTextEditing,   // the input method's composition so far, UTF-8 (empty: none); x is its cursor
        kMouseMove,
        kMouseDown,
        kMouseUp,
        kWheel,
        kMoved,         // the client area's top-left is now at screen (x, y)
        kResized,       // the client area became x by y
        kMinimized,
        kMaximized,
        kRestored,
        kFocusGained,
        kFocusLost,
        kExposed,
        kCloseRequested,
        kQuit,          // the system asks the program to end (a signal, the session ending)
    };
    enum Button : uint8_t { kLeft = 0, kRight = 1, kMiddle = 2 };

    Kind kind = Kind::kQuit;
    Window* window = nullptr;
    uint8_t vk = 0;        // virtual-key code; 0 for keys without one
    uint8_t sidedVk = 0;   // VK_LSHIFT and the like for the sided modifier keys, else 0
    uint8_t scancode = 0;  // hardware key number, reported in the key messages' second parameter
    bool repeat = false;   // a key held down and repeating
    uint8_t button = kLeft;
    int32_t x = 0;         // mouse position in client pixels; moved position; new client size
    int32_t y = 0;
    int32_t wheel = 0;     // wheel notches, positive away from the user
    std::string text;
};

}  // namespace platform
