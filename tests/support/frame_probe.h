#pragma once
#include <functional>
#include <utility>

#include "runtime/glib_job.h"

namespace brovel_test {

// A job that runs a test's step in every frame, after the jobs keyed below it, also inside
// the blocking waits of the screens and the player.
class FrameProbe : public GLibJob {
public:
    explicit FrameProbe(std::function<void()> step) : step_(std::move(step)) {}
    void Process() override {
        if (step_) step_();
    }

private:
    std::function<void()> step_;
};

}  // namespace brovel_test
