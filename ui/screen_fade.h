#pragma once
#include <cstdint>

// The screens' change of the whole screen: an even cross fade on the sine ease-in-out
// curve from the scene captured by the last PrepareFade, for ms of game time; returns when
// it has ended.
void CrossFadeScreen(int32_t ms);
