#pragma once
#include <memory>

#include "platform/presenter.h"
#include "runtime/ig_window.h"

class GLibRootJob;

// Copies the root job's frame into the window through the platform's software
// presenter. A stand-in until the display service owns presenting and screen modes.
class FramePresenter {
public:
    explicit FramePresenter(GLibWindowHandle window);
    // The areas the root job drew in this frame; the whole frame the first time.
    void Present(GLibRootJob& root);

private:
    GLibWindowHandle window_;
    std::unique_ptr<platform::Presenter> presenter_;
    bool first_ = true;
};
