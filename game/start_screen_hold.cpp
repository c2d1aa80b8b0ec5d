/*
 * Pumps frames until the stopwatch reaches the limit; loading time already counts, so on entry at
 * 1700 ms the loop body never runs.
 */
#include "game/start_screen_hold.h"

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/time_counter.h"
#include "runtime/frame_waits.h"
#include "runtime/ig_input.h"

namespace {
constexpr int32_t kLeastStartMs = 1600;
}  // namespace

void HoldStartScreen(GLibTimeCounter& sinceStart) {
    const ref_ptr<IGInput> input = FindInstance<IGInput>(kInstanceInput);
    while (sinceStart.GetTime() < kLeastStartMs) {
        if (input && input->AnyKeyPressed()) return;
        PumpFrame();
    }
}
