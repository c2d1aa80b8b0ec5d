#pragma once
#include "foundation/ref_ptr.h"
#include "runtime/glib_job.h"

// Keyed first under the root job while a window that stands for a system one (a message box,
// the name dialog) shows: every frame it notes Return or Escape going down (once it
// listens), then hides the frame's keys, buttons and wheel from every job after it and from
// the keyboard focus, as a system window holds the game's input while it has the keyboard.
// The pointer still reaches buttons, and typed characters still reach the window's own
// message hook.
class InputHoldJob : public GLibJob {
public:
    void Listen() { listening_ = true; }
    bool IsAnswered() const { return answered_; }

    void Process() override;

private:
    bool listening_ = false;
    bool answered_ = false;
};

// A hold under the root job for as long as this lives; none without a root job. One that
// will listen for its answer goes before the others, which would hide that answer from it.
class ScopedInputHold {
public:
    enum Kind { kSilent, kAnswerable };
    explicit ScopedInputHold(Kind kind);
    ~ScopedInputHold();
    ScopedInputHold(const ScopedInputHold&) = delete;
    ScopedInputHold& operator=(const ScopedInputHold&) = delete;

    InputHoldJob* Get() const { return job_.Get(); }

private:
    ref_ptr<InputHoldJob> job_;
};
