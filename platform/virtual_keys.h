/*
 * Gives key handling one set of byte-sized numbers, so that a key can be stored, compared or used
 * as an index below 256 as a plain uint8_t. The header holds constants only and keeps no state.
 * Digits and letters get no names, because their codes equal the ASCII digits and capital letters.
 * The mouse buttons and the wheel share the same number space as the keyboard, so one binding can
 * hold any of them.
 */
#pragma once
#include <cstdint>

// Windows virtual-key codes: the key configuration stores them and every input action
// is bound to them, so the platform reports keys in these numbers.
namespace win {

inline constexpr uint8_t VK_LBUTTON = 0x01;
inline constexpr uint8_t VK_RBUTTON = 0x02;
inline constexpr uint8_t VK_CANCEL = 0x03;
inline constexpr uint8_t VK_MBUTTON = 0x04;
inline constexpr uint8_t VK_BACK = 0x08;
inline constexpr uint8_t VK_TAB = 0x09;
inline constexpr uint8_t VK_CLEAR = 0x0C;
inline constexpr uint8_t VK_RETURN = 0x0D;
// Shift, Control and Menu (the Alt key) without a side. The codes from VK_LSHIFT to VK_RMENU name
// one side each and are different numbers, so a comparison with one form does not match the other.
inline constexpr uint8_t VK_SHIFT = 0x10;
inline constexpr uint8_t VK_CONTROL = 0x11;
inline constexpr uint8_t VK_MENU = 0x12;
inline constexpr uint8_t VK_PAUSE = 0x13;
inline constexpr uint8_t VK_CAPITAL = 0x14;
inline constexpr uint8_t VK_KANA = 0x15;
inline constexpr uint8_t VK_KANJI = 0x19;
inline constexpr uint8_t VK_ESCAPE = 0x1B;
inline constexpr uint8_t VK_CONVERT = 0x1C;
inline constexpr uint8_t VK_NONCONVERT = 0x1D;
inline constexpr uint8_t VK_SPACE = 0x20;
// Page Up; VK_NEXT is Page Down.
inline constexpr uint8_t VK_PRIOR = 0x21;
inline constexpr uint8_t VK_NEXT = 0x22;
inline constexpr uint8_t VK_END = 0x23;
inline constexpr uint8_t VK_HOME = 0x24;
inline constexpr uint8_t VK_LEFT = 0x25;
inline constexpr uint8_t VK_UP = 0x26;
inline constexpr uint8_t VK_RIGHT = 0x27;
inline constexpr uint8_t VK_DOWN = 0x28;
inline constexpr uint8_t VK_SELECT = 0x29;
inline constexpr uint8_t VK_EXECUTE = 0x2B;
inline constexpr uint8_t VK_SNAPSHOT = 0x2C;
inline constexpr uint8_t VK_INSERT = 0x2D;
inline constexpr uint8_t VK_DELETE = 0x2E;
inline constexpr uint8_t VK_HELP = 0x2F;
// '0'..'9' are 0x30..0x39 and 'A'..'Z' are 0x41..0x5A.
inline constexpr uint8_t VK_LWIN = 0x5B;
inline constexpr uint8_t VK_RWIN = 0x5C;
inline constexpr uint8_t VK_APPS = 0x5D;
// The keypad digits run in order, so VK_NUMPAD0 + n is digit n. Lower-case ASCII letters fall on
// the same numbers: 'a' is 0x61, which is VK_NUMPAD1, so a letter must be in upper case before it
// serves as a key code.
inline constexpr uint8_t VK_NUMPAD0 = 0x60;
inline constexpr uint8_t VK_NUMPAD1 = 0x61;
inline constexpr uint8_t VK_NUMPAD2 = 0x62;
inline constexpr uint8_t VK_NUMPAD3 = 0x63;
inline constexpr uint8_t VK_NUMPAD4 = 0x64;
inline constexpr uint8_t VK_NUMPAD5 = 0x65;
inline constexpr uint8_t VK_NUMPAD6 = 0x66;
inline constexpr uint8_t VK_NUMPAD7 = 0x67;
inline constexpr uint8_t VK_NUMPAD8 = 0x68;
inline constexpr uint8_t VK_NUMPAD9 = 0x69;
inline constexpr uint8_t VK_MULTIPLY = 0x6A;
inline constexpr uint8_t VK_ADD = 0x6B;
inline constexpr uint8_t VK_SEPARATOR = 0x6C;
inline constexpr uint8_t VK_SUBTRACT = 0x6D;
inline constexpr uint8_t VK_DECIMAL = 0x6E;
inline constexpr uint8_t VK_DIVIDE = 0x6F;
inline constexpr uint8_t VK_F1 = 0x70;  // VK_F1 + n - 1 is Fn, up to F24 (0x87)
// Agrees with the rule at VK_F1: 0x70 + 10 - 1 = 0x79.
inline constexpr uint8_t VK_F10 = 0x79;
inline constexpr uint8_t VK_F24 = 0x87;
inline constexpr uint8_t VK_NUMLOCK = 0x90;
inline constexpr uint8_t VK_SCROLL = 0x91;
inline constexpr uint8_t VK_OEM_NEC_EQUAL = 0x92;
inline constexpr uint8_t VK_LSHIFT = 0xA0;
inline constexpr uint8_t VK_RSHIFT = 0xA1;
inline constexpr uint8_t VK_LCONTROL = 0xA2;
inline constexpr uint8_t VK_RCONTROL = 0xA3;
inline constexpr uint8_t VK_LMENU = 0xA4;
inline constexpr uint8_t VK_RMENU = 0xA5;
inline constexpr uint8_t VK_VOLUME_MUTE = 0xAD;
inline constexpr uint8_t VK_VOLUME_DOWN = 0xAE;
inline constexpr uint8_t VK_VOLUME_UP = 0xAF;
// On Windows the character behind most VK_OEM codes depends on the keyboard layout, so these name
// a key and not the text it types.
inline constexpr uint8_t VK_OEM_1 = 0xBA;       // ;: on a US layout
inline constexpr uint8_t VK_OEM_PLUS = 0xBB;    // =+
inline constexpr uint8_t VK_OEM_COMMA = 0xBC;
inline constexpr uint8_t VK_OEM_MINUS = 0xBD;
inline constexpr uint8_t VK_OEM_PERIOD = 0xBE;
inline constexpr uint8_t VK_OEM_2 = 0xBF;       // /?
inline constexpr uint8_t VK_OEM_3 = 0xC0;       // `~
inline constexpr uint8_t VK_OEM_4 = 0xDB;       // [{
inline constexpr uint8_t VK_OEM_5 = 0xDC;       // \| (the yen key on a Japanese keyboard)
inline constexpr uint8_t VK_OEM_6 = 0xDD;       // ]}
inline constexpr uint8_t VK_OEM_7 = 0xDE;       // '"
inline constexpr uint8_t VK_OEM_102 = 0xE2;     // the extra key left of Z; "ro" on a Japanese keyboard

// Pseudo-keys the input service folds the wheel into.
inline constexpr uint8_t VK_WHEEL_AWAY = 136;
// 136 and 137 are 0x88 and 0x89, which lie between VK_F24 (0x87) and VK_NUMLOCK (0x90) and so
// clash with no other constant here.
inline constexpr uint8_t VK_WHEEL_TOWARDS = 137;

}  // namespace win
