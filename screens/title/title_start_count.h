#pragma once
#include <cstdint>

class IGScPlayer;

// How many openings have played to their end, kept in the global data ("Brovel/Kidou"):
// the opening and the title choose their voices by it. 0 without a player.
int32_t ReadTitleStartCount(IGScPlayer* player);
void WriteTitleStartCount(IGScPlayer* player, int32_t count);
