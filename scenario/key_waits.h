#pragma once
#include <cstdint>

// Waits of the player's authoring aids on the keyboard, frame by frame. Without a running
// application and its input nobody can press a key: they do not wait.

// Frames until no key is held, then until a key is pressed.
void WaitForKeyPress();
// Frames for that much game time; true as soon as a key is pressed, and at once when
// nobody can press one.
bool KeyPressedWithin(int32_t ms);
