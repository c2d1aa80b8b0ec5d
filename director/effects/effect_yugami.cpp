/*
 * Hangs a distortion layer in the root job and drives its alpha by the clock's state: up from 0 to
 * 255, held there, and down again on stop. Setup builds the layer once, a Setup with a null node
 * starts the fade-out, and Process detaches the effect when that has ended.
 */
#include "director/effects/effect_yugami.h"

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/decimal_text.h"
#include "foundation/easing.h"
#include "runtime/glib_root_job.h"
#include "scenario/cdb_read.h"

Effect_Yugami::Effect_Yugami() { SetResident(); }

GResult Effect_Yugami::Setup(IGCDBNode* node, IGCDBNode*) {
    if (!node) {
        // With no layer made, or the fade already over, there is nothing to wait for. A repeated
        // stop during kFadeOut leaves the clock alone, since a reset would begin the fade again
        // from 255.
        if (!effector_ || clock_.GetState() == kFinished) (void)Detach();  // infallible
        else if (clock_.GetState() != kFadeOut) clock_.Set(0, kFadeOut);
        return kGOk;
    }
    const auto param = [node](const char* name) { return ParseLeadingInt(FindCDBString(node, name)); };
    // Stored even while a distortion runs, so Process uses new fade times at once; the cell sizes
    // and rates matter only when the layer is built below.
    cellWidth_ = param("param/lx");
    cellHeight_ = param("param/ly");
    radiusRate_ = param("param/rad_rate");
    speedRate_ = param("param/spd_rate");
    fadeInTime_ = param("param/fadein_time");
    fadeOutTime_ = param("param/fadeout_time");
    // A running distortion keeps its grid: new values count only for a new effect.
    if (clock_.GetState() != kNotStarted) return kGOk;

    // The rates are percentages: 150 becomes a factor of 1.5.
    effector_ = ref_ptr<GLibEffectDistortion>(
        new GLibEffectDistortion(cellWidth_, cellHeight_, float(radiusRate_ / 100.0), float(speedRate_ / 100.0)));
    if (const ref_ptr<GLibRootJob> root = FindInstance<GLibRootJob>(kInstanceRootJob))
        (void)root->AddChild(effector_.Get(), kLayerKey);  // infallible
    clock_.Set(0, kFadeIn);
    // At alpha 0 the layer shows the plain picture until Process starts the fade.
    effector_->SetAlpha(0);
    return kGOk;
}

void Effect_Yugami::Process() {
    const int32_t t = clock_.GetTime();
    switch (clock_.GetState()) {
    case kFadeIn:
        effector_->SetAlpha(uint8_t(EaseInt(kEaseLinear, fadeInTime_, t, 0, 255)));
        if (t > fadeInTime_) clock_.Set(0, kRunning);
        break;
    case kRunning:
        effector_->SetAlpha(255);
        break;
    case kFadeOut:
        effector_->SetAlpha(uint8_t(EaseInt(kEaseLinear, fadeOutTime_, t, 255, 0)));
        if (t > fadeOutTime_) clock_.Set(0, kFinished);
        break;
    case kFinished:
        // Faded out: nothing shows any more, so the effect and its layer leave instead
        // of drawing an invisible grid every frame.
        effector_->SetAlpha(0);
        (void)Detach();  // infallible
        break;
    default:
        break;
    }
}

void Effect_Yugami::Terminate() {
    // The layer is a child of the root job and not of this effect, so it has to be detached
    // separately.
    if (effector_) (void)effector_->Detach();  // infallible
}
