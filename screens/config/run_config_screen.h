#pragma once
#include <cstdint>

#include "scenario/ig_sc_player.h"

// Builds the configuration screen over the player's configuration, runs it from the page
// ("screen", "input" or "volume"; empty is "screen"; any other name shows nothing) until
// it is left with OK or Cancel, and tears it down. With the backdrop, a backdrop fades in
// before and out after. Always 0.
int32_t RunConfigScreen(const char* pageName, bool backdrop, IGScPlayer* player);
