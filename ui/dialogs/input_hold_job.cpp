#include "ui/dialogs/input_hold_job.h"

#include <limits>

#include "platform/virtual_keys.h"
#include "runtime/glib_root_job.h"
#include "ui/parts/app_services.h"

namespace {

// Before every other job of the frame, so that none of them sees the held input; a hold
// that listens before the others.
constexpr int32_t kAnswerableHoldKey = std::numeric_limits<int32_t>::min();
constexpr int32_t kSilentHoldKey = kAnswerableHoldKey + 1;

}  // namespace

void InputHoldJob::Process() {
    IGInput* input = AppInput();
    if (!input) return;
    if (listening_ && (WentDown(input, win::VK_RETURN) || WentDown(input, win::VK_ESCAPE))) answered_ = true;
    input->Suppress();
}

ScopedInputHold::ScopedInputHold(Kind kind) {
    GLibRootJob* root = AppRootJob();
    if (!root) return;
    job_ = new InputHoldJob;
    (void)root->AddChild(job_.Get(), kind == kAnswerable ? kAnswerableHoldKey : kSilentHoldKey);  // infallible
}

ScopedInputHold::~ScopedInputHold() {
    if (job_) (void)job_->Detach();  // teardown
}
