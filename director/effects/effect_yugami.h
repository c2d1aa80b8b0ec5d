#pragma once
#include <cstdint>

#include "director/effects/glib_effect_distortion.h"
#include "director/effects/glib_sc_effect.h"
#include "foundation/ref_ptr.h"
#include "foundation/time_counter.h"

// The distortion ("yugami") of a continual effect: puts a wobble layer over the whole
// screen, fades it in, keeps it running while its page lists it, fades it out on stop
// and then leaves with its layer. It keeps itself in the tree after the director lets go
// of it, so that the fade-out runs to its end.
class Effect_Yugami : public GLibScEffect {
public:
    enum State : int32_t { kNotStarted = 0, kFadeIn = 1, kRunning = 2, kFadeOut = 3, kFinished = 4 };
    // The layer's key under the root job: above the scene fader's (10000).
    static constexpr int32_t kLayerKey = 10001;

    Effect_Yugami();

    [[nodiscard]] GResult Setup(IGCDBNode* node, IGCDBNode* page) override;
    void Process() override;
    void Terminate() override;

    int32_t GetState() const { return clock_.GetState(); }
    GLibEffectDistortion* GetEffector() { return effector_.Get(); }

private:
    GLibTimeCounter clock_;
    int32_t cellWidth_ = 200;
    int32_t cellHeight_ = 200;
    int32_t radiusRate_ = 100;
    int32_t speedRate_ = 100;
    int32_t fadeInTime_ = 0;
    int32_t fadeOutTime_ = 0;
    ref_ptr<GLibEffectDistortion> effector_;
};
