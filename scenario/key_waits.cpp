/*
 * Holds the caller by pumping frames until the input reports a key or the given time runs out.
 */
#include "scenario/key_waits.h"

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/time_counter.h"
#include "runtime/frame_waits.h"
#include "runtime/glib_app_manager.h"
#include "runtime/ig_input.h"

namespace {

ref_ptr<IGInput> LiveInput() { return GetCurrentApp() ? FindInstance<IGInput>(kInstanceInput) : ref_ptr<IGInput>(); }

}  // namespace

void WaitForKeyPress() {
    const ref_ptr<IGInput> input = LiveInput();
    if (!input) return;
    while (input->AnyKeyActive()) PumpFrame();
    // The frame comes before the test, so at least one passes after the keys are released.
    do PumpFrame();
    while (!input->AnyKeyPressed());
}

bool KeyPressedWithin(int32_t ms) {
    const ref_ptr<IGInput> input = LiveInput();
    if (!input) return true;
    GLibTimeCounter timer;
    timer.Set(0, 0);
    // With ms at 0 no frame is pumped and the answer is false.
    while (timer.GetTime() < ms) {
        PumpFrame();
        if (input->AnyKeyPressed()) return true;
    }
    return false;
}
