#pragma once
#include <cstdint>

#include "runtime/glib_input.h"
#include "tests/support/frame_limit.h"

namespace brovel_test {

// Gives the harness's window the focus and steps frames until the application is active and
// its input counts: keys are ignored for a moment after the focus comes.
template <class Harness, class App>
void MakeInputLive(Harness& h, App& running) {
    h.Focus(true, h.Now());
    running.Step();
    StepUntil("the application never became active after the focus came", [&] { return running.IsActive(); },
              [&] { running.Step(); });
    const uint32_t until = running.GetCounter()->GetTime() + GLibInput::kLiveDelayMs;
    while (running.GetCounter()->GetTime() < until) running.Step();
}

}  // namespace brovel_test
