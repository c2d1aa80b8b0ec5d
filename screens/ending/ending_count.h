#pragma once
#include <cstdint>
#include <string>

class IGScPlayer;

// Counts an ending in the player's global data: "exitcount" for every ending and
// "exitflags/<code>" for the story's three known endings ("mio", "sara", "harem"), each
// stopping at 9999.
void CountEnding(IGScPlayer& player, const std::string& code);
// The endings counted so far ("exitcount"); 0 without a player. Reading adds no item.
int32_t EndingsReached(IGScPlayer* player);
