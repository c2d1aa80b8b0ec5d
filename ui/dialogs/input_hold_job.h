#pragma once
#include "runtime/glib_job.h"

// Keyed first under the root job while a notice that stands for a system message box
// shows: every frame it notes Return or Escape going down (once it listens), then hides
// the frame's keys, buttons and wheel from every job after it and from the keyboard focus,
// as a system box holds the program's input until it is answered. The pointer still
// reaches the notice's own button, which is modal for it.
class InputHoldJob : public GLibJob {
public:
    void Listen() { listening_ = true; }
    bool IsAnswered() const { return answered_; }

    void Process() override;

private:
    bool listening_ = false;
    bool answered_ = false;
};
