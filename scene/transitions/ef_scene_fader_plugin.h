#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "foundation/time_counter.h"
#include "imaging/ig_bg.h"
#include "scene/sprites/ig_effector_plugin.h"
#include "scene/transitions/ig_fader_plugin.h"

// The scene fader's effector plug-in. Attached, it captures the screen in its first drawn
// frame and shows that picture while the scene below stays frozen. Once a transition is
// set it runs in phases, one a frame: 0 hands the transition the captured picture and
// unfreezes the scene; 1 lets the new scene be drawn below (the capture still shows);
// 2 hands over both pictures and restarts the clock, and from there the transition
// paints; 3 restarts the clock once more, so that the time of the preparation and of
// the frame after it is not counted. The effect ends when the duration has passed.
class EfSceneFaderPlugin : public GLibUnknown<IGEffectorPlugin> {
public:
    // Holds the transition (letting go of a previous one) and starts again at phase 0.
    void SetFader(IGFaderPlugin* transition, int32_t duration);

    // The transition's flags; while there is none, those of a plain cross fade.
    int32_t GetFlags() override;
    void OnAttach(GLibSpriteEffector* effector) override;
    // Ends the transition and lets go of the captured picture; the transition itself is
    // held until replaced.
    void OnDetach() override;
    bool Update(IGBg* source) override;
    void BeginDraw(IGBg* own, IGBg* source) override;
    void Draw(IGBg* dst, const GRect* rect, IGBg* source) override;

    IGBg* GetCapturedImage() { return captured_.Get(); }

private:
    void Capture();

    ref_ptr<IGFaderPlugin> transition_;
    GLibSpriteEffector* effector_ = nullptr;
    IGBg* lastSource_ = nullptr;  // this frame's image of the layer below
    ref_ptr<IGBg> captured_;
    GLibTimeCounter stopwatch_;
    int32_t duration_ = 0;
    int32_t phase_ = 0;
    bool drawnOnce_ = false;  // the capture has been taken in a first drawn frame
};
