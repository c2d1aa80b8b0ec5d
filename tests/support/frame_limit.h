#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <source_location>
#include <string>
#include <utility>

#include "runtime/glib_app_manager.h"
#include "runtime/ig_app.h"

namespace brovel_test {

// The frames a test waits for something that a fault could keep from coming: a dialog, a
// notice, a screen, an answer. Past the limit the test fails, naming what never came, and
// the running application quits: the quit ends its run at the end of the frame, also from
// inside a dialog's blocking wait, as a close of the window does. Frames, not seconds: the
// tests' clock moves by frames, so a wait takes as many on a busy machine as on an idle one.
class FrameLimit {
public:
    // About ten times the longest wait of the tests (the story of a director test, 2000).
    static constexpr int kFrames = 20000;

    // what: what never came, as the failure says it ("the yes/no dialog never answered");
    // the failure is reported at the line that set the limit.
    explicit FrameLimit(std::string what, int frames = kFrames,
                        std::source_location where = std::source_location::current())
        : FrameLimit([what = std::move(what)] { return what; }, frames, where) {}
    // A description asked for only when the limit is reached, for waits whose step changes.
    FrameLimit(std::function<std::string()> what, int frames = kFrames,
               std::source_location where = std::source_location::current())
        : what_(std::move(what)), frames_(frames), where_(where) {}

    // One more frame of the wait; false once the limit has been passed (the failure is
    // reported and the quit requested then, once).
    bool Count() {
        if (spent_ > frames_) return false;
        if (++spent_ <= frames_) return true;
        ADD_FAILURE_AT(where_.file_name(), int(where_.line())) << what_() << " (waited " << frames_ << " frames)";
        if (IGApp* app = GetCurrentApp()) app->Quit(1);
        return false;
    }

private:
    std::function<std::string()> what_;
    int frames_;
    std::source_location where_;
    int spent_ = 0;
};

// Steps frames until done holds, asked before each step; past the limit the test fails
// naming what never came, and the run of the application ends as at a quit.
template <typename Done, typename Step>
void StepUntil(std::string what, Done done, Step step, int frames = FrameLimit::kFrames,
               std::source_location where = std::source_location::current()) {
    FrameLimit limit(std::move(what), frames, where);
    while (!done()) {
        if (!limit.Count()) throw GLibAppQuitException{};
        step();
    }
}

}  // namespace brovel_test
