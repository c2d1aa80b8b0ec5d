#pragma once
#include "runtime/glib_job.h"
#include "scenario/glib_scenario.h"

// The player's per-frame job: it turns the configuration and the input into the auto-play
// and skip states, the skip level and the volumes of the sound devices, moves the cursor
// onto a button that the keyboard focused, and keeps the cursor's hiding delay.
class GLibScenario::ObserveJob : public GLibJob {
public:
    explicit ObserveJob(GLibScenario* player) : player_(player) {}
    void Process() override;
    // The player is going: the job does nothing from now on.
    void Forget() { player_ = nullptr; }

private:
    int32_t SkipLevel(GLibRootJob* root, IGCDBNode* system);
    void ApplyVolumes(IGCDBNode* global);
    void MoveCursorToFocus(GLibRootJob* root, IGCDBNode* global);

    GLibScenario* player_;
    // Only compared, never followed: the sprite may be gone.
    GLibJob* previousFocus_ = nullptr;
};
