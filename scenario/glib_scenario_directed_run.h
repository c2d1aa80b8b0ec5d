#pragma once
#include "scenario/glib_scenario.h"

// One run of the scenario under a director. The director becomes the scenario's and is set
// up when the run starts; it is closed and let go when the run ends: after one more frame
// when the scenario ends by itself (Finish), at once when an exception (a quit or a fault)
// ends it, which then goes on up.
class GLibScenario::DirectedRun {
public:
    enum class OnAbort {
        kClose,
        // The global data is saved before the director closes as well, so what the run
        // reached is kept even when the closing goes wrong.
        kSaveThenClose,
    };

    DirectedRun(GLibScenario& scenario, IGScDirector* director, OnAbort onAbort = OnAbort::kClose);
    ~DirectedRun();
    DirectedRun(const DirectedRun&) = delete;
    DirectedRun& operator=(const DirectedRun&) = delete;

    // The director's set-up; a run whose director did not come up is not played.
    [[nodiscard]] GResult Started() const { return started_; }
    // The run has ended by itself: one more frame, then the director closes.
    void Finish();

private:
    void Close();

    GLibScenario& scenario_;
    OnAbort onAbort_;
    bool closed_ = false;
    GResult started_ = kGOk;
};
