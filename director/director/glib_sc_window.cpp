#include "director/director/glib_sc_window.h"

#include "director/director/director_messages.h"
#include "foundation/error_report.h"
#include "runtime/frame_waits.h"

GLibScWindow::GLibScWindow() { SetFlags(0x5001); }

GResult GLibScWindow::SetCommand(const char* name) {
    if (IsBusy()) ReportError(kMsgWindowCommandBusy, command_.c_str(), name ? name : "");
    command_ = name ? name : "";
    skip_ = false;
    return kGOk;
}

void GLibScWindow::SkipCommand(int32_t) { skip_ = true; }

void GLibScWindow::RunCommandToEnd(const char* name) {
    (void)SetCommand(name);  // infallible
    while (IsBusy()) PumpFrame();
}

void GLibScWindow::Animate(int32_t) { EndCommand(); }

void GLibScWindow::EndCommand() {
    skip_ = false;
    command_.clear();
    commandTimer_.Set(0, kUntimed);
}

// The timer starts in the first frame that sees the command, so a command set while
// another runs continues that timing.
void GLibScWindow::Process() {
    if (!IsBusy()) commandTimer_.Set(0, kUntimed);
    else if (commandTimer_.GetState() == kUntimed) commandTimer_.Set(0, kTiming);
    Animate(commandTimer_.GetTime());
}
