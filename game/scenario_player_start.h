#pragma once
#include "foundation/ref_ptr.h"
#include "scenario/ig_sc_player.h"

// The scenario player as the game starts it from the settings file: its settings node
// (the game's name, the save places, the data folders), its initialisation with the
// project's sheets, and its configuration applied to the running program, so that the
// frame pacing, the sound volumes and the keys follow what the player last chose. The
// player goes into `player` as soon as it is made; the status of its initialisation, or
// a failure when it cannot be made, comes back.
GResult StartScenarioPlayer(const char* settingsFile, ref_ptr<IGScPlayer>& player);
