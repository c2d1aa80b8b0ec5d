#pragma once
#include <functional>

// One frame step of the running application, as the player takes it around its runs.
// The application installs its step; without one (tools, tests) a step does nothing.
void SetScenarioFramePump(std::function<void()> step);
void PumpScenarioFrame();
