/*
 * Forwards the player's frame step to the runtime's PumpFrame.
 */
#include "scenario/scenario_frame_pump.h"

#include "runtime/frame_waits.h"

void PumpScenarioFrame() { PumpFrame(); }
