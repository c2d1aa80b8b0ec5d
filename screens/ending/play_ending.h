#pragma once
#include "scenario/ig_sc_player.h"

// The ending the scenario left in "%ending": 0 to 2 have the staff roll, skippable when an
// ending had been seen before; any other number only replaces the screen at once. The
// player's requests are off while the roll runs.
void PlayEnding(IGScPlayer& player, bool seenBefore);
