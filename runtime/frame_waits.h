#pragma once
#include <cstdint>
#include <functional>

// One frame step of the running application; nothing without one.
void PumpFrame();
// That many frame steps, one after another.
void PumpFrames(int32_t count);
// Frame steps until at least ms of game time have passed.
void WaitFrames(int32_t ms);
// Frame steps until done holds, asked before each step; without a running application
// nothing could change, so the wait ends at once.
void PumpFramesUntil(const std::function<bool()>& done);
