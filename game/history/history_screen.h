#pragma once
#include "foundation/cdb_node.h"
#include "foundation/iunknown.h"

class GLibScDirector;

// The game's history screen: past pages read back one at a time over the dimmed, frozen
// game screen, their voices replayed and, with "config/history/screen_replay" set to
// "enable", their pictures rebuilt behind the dimming. Runs frame steps until the player
// leaves it, then puts the scene of the current page back. The game director's
// ShowHistory hands the player's history node here. A history without entries opens
// nothing. Always kGOk.
[[nodiscard]] GResult RunHistoryScreen(GLibScDirector& director, IGCDBNode* history);
