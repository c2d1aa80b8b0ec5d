#pragma once
#include <cstdint>

#include "foundation/cdb_node.h"
#include "runtime/ig_input.h"

// The input actions of the scenario player, which the director and the game read too.
enum PlayerAction : uint32_t {
    kPlayerAdvance = 0x10000010,        // Enter, left button
    kPlayerSkip = 0x10000011,           // Shift
    kPlayerMessageSkip = 0x10000012,    // Ctrl, numeric keypad 0
    kPlayerSystemMenu = 0x10000013,     // a mouse button only, when configured
    kPlayerHistory = 0x10000014,        // Page Down, Page Up, wheel away
    kPlayerScrollBack = 0x10000015,     // Page Up, wheel away
    kPlayerScrollForward = 0x10000016,  // Page Down, wheel towards the user
    kPlayerWindowHide = 0x10000017,     // Space, numeric keypad +
    kPlayerSkipToMenu = 0x10000018,     // Tab
    kPlayerAutoPlay = 0x10000019,       // P
    kPlayerMute = 0x1000001a,           // a mouse button only, when configured
    kPlayerBack = 0x1000001b,           // Esc, numeric keypad - and + (added to the game's own keys)
    kPlayerCancel = 0x10000020,         // Esc, right button
};

// Binds the player's actions to their keys, and the right and middle mouse buttons to the
// actions that the global node's "config/key_config/right_button" and ".../middle_button"
// name. The actions are made afresh each time, except kPlayerBack, whose keys are added
// only when missing, so binding again never piles up keys.
void BindPlayerKeys(IGInput* input, IGCDBNode* global);
