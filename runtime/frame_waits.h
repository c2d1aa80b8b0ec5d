#pragma once
#include <cstdint>

// One frame step of the running application; nothing without one.
void PumpFrame();
// Frame steps until at least ms of game time have passed.
void WaitFrames(int32_t ms);
