#pragma once
#include "foundation/ref_ptr.h"
#include "scenario/ig_sc_player.h"

// The scenario player as the game starts it from the settings file: its settings node
// (the game's name, the save places, the data folders), its initialisation with the
// project's sheets, and its configuration applied to the running program, so that the
// frame pacing, the sound volumes and the keys follow what the player last chose. Empty
// when the player cannot be made; one whose story could not be loaded is still returned.
ref_ptr<IGScPlayer> StartScenarioPlayer(const char* settingsFile);
