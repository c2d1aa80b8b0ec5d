#include "ui/dialogs/input_hold_job.h"

#include "platform/virtual_keys.h"
#include "ui/parts/app_services.h"

void InputHoldJob::Process() {
    IGInput* input = AppInput();
    if (!input) return;
    if (listening_ && (WentDown(input, win::VK_RETURN) || WentDown(input, win::VK_ESCAPE))) answered_ = true;
    input->Suppress();
}
