#pragma once

// One frame step of the running application, as the player takes it around its runs and
// in its waits; nothing without a running application (tools, tests).
void PumpScenarioFrame();
