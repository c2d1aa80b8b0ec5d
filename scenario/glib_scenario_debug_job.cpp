/*
 * Each frame, Process hands arriving link messages to Receive, which leaves them in the owner's
 * debugData_ for ExecDebugData to pick up, and then checks the input for the wish to leave.
 */
#include "scenario/glib_scenario_debug_job.h"

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "platform/virtual_keys.h"
#include "runtime/ig_input.h"
#include "scenario/debug_link_data.h"

bool GLibScenario::DebugJob::OpenLink(std::string& error) {
    const std::optional<std::string> path = platform::LinkSocketPath(".", &error);
    return path && link_.Listen(*path, kDebugDataMaxBytes, &error);
}

void GLibScenario::DebugJob::Process() {
    if (!owner_) return;
    link_.Serve([this](const std::string& message) { return Receive(message); });
    const ref_ptr<IGInput> input = FindInstance<IGInput>(kInstanceInput);
    if (!input) return;
    // Releasing Backspace or the middle button leaves the mode.
    if ((input->GetState(win::VK_BACK) & kInputReleased) || (input->GetState(win::VK_MBUTTON) & kInputReleased)) {
        (void)owner_->PostRequest("quit", nullptr);  // infallible
        leave_ = true;
    }
}

std::string GLibScenario::DebugJob::Receive(const std::string& message) {
    if (!owner_ || !IsDebugDataMessage(message)) return "refused: not debug data (a start or end marker is missing)";
    // The text ends at the first NUL; without one, find gives npos and the whole message is kept.
    // A message not yet picked up is replaced by the newer one.
    owner_->debugData_ = message.substr(0, message.find('\0'));
    (void)owner_->PostRequest("quit", nullptr);  // infallible
    return kDebugDataAccepted;
}
