#pragma once
#include <cstdint>
#include <string>

// The virtual key of a script's key name (Return, Escape, Space, BackSpace, Up, Down,
// Left, Right, Tab, Ctrl, F1 … F12, PageUp, PageDown, or one letter); 0 for none.
uint8_t BotKeyCode(const std::string& name);
