#pragma once
#include "scenario/ig_sc_player.h"

// The select screen of the scenario command "$M_select": the drum of six panels over a
// half-transparent background, turned with the two arrow buttons or the mouse wheel; the
// panel picked is stored in the player's flag "%jump%" (0 to 5) for the scenario to branch
// on. The player's requests are off while it runs, so that the toolbar and system keys
// wait. Returns true.
bool RunSelectScreen(IGScPlayer& player);
