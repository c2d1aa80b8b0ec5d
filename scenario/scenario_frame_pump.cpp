#include "scenario/scenario_frame_pump.h"

namespace {

std::function<void()>& FramePump() {
    static std::function<void()> pump;
    return pump;
}

}  // namespace

void SetScenarioFramePump(std::function<void()> step) { FramePump() = std::move(step); }

void PumpScenarioFrame() {
    if (FramePump()) FramePump()();
}
