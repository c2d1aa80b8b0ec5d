#pragma once
#include <functional>
#include <source_location>
#include <utility>

#include "runtime/glib_job.h"
#include "tests/support/frame_limit.h"

namespace brovel_test {

// A job that runs a test's step in every frame, after the jobs keyed below it, also inside
// the blocking waits of the screens and the player. Those waits end when the step has acted
// on what it waits for, so the probe bounds them: past its frames the test fails naming
// what never came, and the application quits out of the wait.
class FrameProbe : public GLibJob {
public:
    // The limit names what never came when it is passed ("the yes/no dialog never answered").
    FrameProbe(FrameLimit limit, std::function<void()> step) : step_(std::move(step)), limit_(std::move(limit)) {}
    explicit FrameProbe(std::function<void()> step, std::source_location where = std::source_location::current())
        : FrameProbe(Unnamed(where), std::move(step)) {}
    // The limit of a probe whose test names no wait.
    static FrameLimit Unnamed(std::source_location where = std::source_location::current()) {
        return FrameLimit("the wait that the test's frame probe drives never ended", FrameLimit::kFrames, where);
    }
    void Process() override {
        if (limit_.Count() && step_) step_();
    }

private:
    std::function<void()> step_;
    FrameLimit limit_;
};

}  // namespace brovel_test
