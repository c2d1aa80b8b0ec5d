#pragma once
#include <cstdint>
#include <vector>

#include "foundation/ref_ptr.h"
#include "foundation/time_counter.h"
#include "game/select/drum_panel.h"
#include "scene/sprites/glib_sprite.h"
#include "scene/widgets/glib_basic_button.h"

// The select screen's drum: six picture panels standing on a ring seen slightly from
// above, which sweeps in, turns by whole panels on request and sweeps out again. Only while
// it rests does a pick frame lie over the front panel; clicking the frame (or pressing it
// with the keys) picks that panel. The drum animates itself every frame from its stopwatch,
// whose state word is the phase.
class SelectDrum : public GLibSprite {
public:
    enum Phase : int32_t { kEntering = 0, kResting = 1, kTurning = 2, kLeaving = 3 };

    static constexpr int32_t kSweepMs = 1600;
    static constexpr int32_t kTurnMs = 600;
    // The ring around the screen centre: its radius at rest, and how far it reaches while
    // the drum sweeps in and out.
    static constexpr float kRestRadius = 360.0f;
    static constexpr float kSweepRadius = 1440.0f;
    // A turn gathers at most this many panels beyond the first in one direction.
    static constexpr int32_t kMostPendingSteps = 4;

    SelectDrum();

    // Makes the six panels and starts the sweep in.
    void Build();
    // Turns the drum by a panel: +1 brings the next panel to the front, -1 the previous.
    // While turning, further turns gather (or cancel); sweeping in or out ignores them.
    void Turn(int32_t direction);
    // The front panel's number when the pick frame was chosen since the last call (the
    // frame is switched off again); -1 otherwise.
    int32_t GetPicked();
    // Starts the sweep out; at its end the drum rests locked, without its pick frame.
    void Leave();

    void Process() override;

    Phase GetPhase() const { return Phase(timer_.GetState()); }
    int32_t GetFront() const { return front_; }
    int32_t GetPendingSteps() const { return steps_; }
    const std::vector<ref_ptr<DrumPanel>>& GetPanels() const { return panels_; }
    GLibBasicButton* GetPickButton() { return pick_.Get(); }

private:
    // Places the panels on the ring turned by the angle, ring position 0 holding the
    // panel first; each is drawn for its angle and keyed by its height, so that nearer
    // panels cover further ones.
    void LayRing(float angle, float radius, float dy, int32_t first);
    // Every panel scaled uniformly and faded, for the sweeps.
    void ScaleAndFade(float scale, uint8_t alpha);
    void StepEntering(int32_t t);
    void StepResting();
    void StepTurning(int32_t t);
    void StepLeaving(int32_t t);
    void StartPhase(Phase phase, int32_t duration);
    float TargetAngle() const;

    std::vector<ref_ptr<DrumPanel>> panels_;
    GLibTimeCounter timer_;
    int32_t duration_ = kSweepMs;
    float turnStart_ = 0.0f;
    float turnTarget_ = 0.0f;
    float turnAngle_ = 0.0f;
    int32_t front_ = -1;
    int32_t steps_ = 0;
    bool locked_ = false;
    ref_ptr<GLibBasicButton> pick_;
    // Where the pick frame stands against the front panel's top-left corner.
    float pickOffsetX_ = 0.0f;
    float pickOffsetY_ = 0.0f;
};
