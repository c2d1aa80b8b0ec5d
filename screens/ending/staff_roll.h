#pragma once
#include <cstdint>

// The staff roll: ten credit pictures over the ending music, the ninth showing the cell of
// the ending, then the closing picture until a key is pressed. Each credit holds for 9 s
// of game time; when skippable, a key during a hold goes straight to the closing picture.
// The closing picture always waits for a key of its own.
void RunStaffRoll(bool skippable, int32_t ending);
