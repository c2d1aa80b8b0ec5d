/*
 * Shows a captured picture of the old scene until a transition is able to paint, then drives that
 * transition by the clock. Update remembers the layer below and acts on the current phase,
 * BeginDraw takes the capture and moves the phase on, and Draw picks its painter by the phase
 * already moved on. A frame therefore needs Update, BeginDraw and Draw in that order.
 */
#include "scene/transitions/ef_scene_fader_plugin.h"

#include <algorithm>

#include "imaging/create_bg.h"
#include "scene/sprites/glib_sprite_effector.h"

namespace {
// Phases past this one all behave alike; the count stops there.
constexpr int32_t kLastPhase = 4;
}  // namespace

void EfSceneFaderPlugin::SetFader(IGFaderPlugin* transition, int32_t duration) {
    transition_ = ref_ptr<IGFaderPlugin>(transition);
    duration_ = duration;
    phase_ = 0;
}

int32_t EfSceneFaderPlugin::GetFlags() {
    return transition_ ? transition_->GetFlags()
                       : kEffectorFirstFrame | kEffectorAddBelow | kEffectorKeepRects | kEffectorDrawn;
}

void EfSceneFaderPlugin::OnAttach(GLibSpriteEffector* effector) {
    effector_ = effector;
    // Cleared so that the first BeginDraw after this attach takes a fresh capture.
    drawnOnce_ = false;
    effector->SetActive(true);
    // The scene is still drawn in the next frame, which the capture takes; then it freezes.
    effector->SetFreeze(true);
}

void EfSceneFaderPlugin::OnDetach() {
    if (transition_) transition_->End();
    if (effector_) {
        effector_->SetFreeze(false);
        effector_->SetActive(false);
    }
    captured_.Release();
}

void EfSceneFaderPlugin::Capture() {
    // A new picture each time, so that one already handed to a transition is not overwritten.
    captured_ = NewBg();
    if (captured_ && lastSource_) (void)captured_->CopyFrom(lastSource_);  // best-effort
}

bool EfSceneFaderPlugin::Update(IGBg* source) {
    lastSource_ = source;
    if (!transition_) return true;
    switch (phase_) {
        case 0:
            if (!captured_) Capture();
            transition_->SetSource(duration_, captured_.Get());
            stopwatch_.Set(0, 0);
            return true;
        case 2:
            transition_->SetImages(duration_, captured_.Get(), source);
            captured_.Release();
            stopwatch_.Set(0, 0);
            break;
        case 3:
            stopwatch_.Set(0, 0);
            break;
        default:
            break;
    }
    // At duration 500 a clock reading of 516 is held to 500: the transition gets a Progress at its
    // exact end, and the result is false.
    const int32_t elapsed = std::min(duration_, stopwatch_.GetTime());
    transition_->Progress(duration_, elapsed, source);
    return elapsed < duration_;
}

void EfSceneFaderPlugin::BeginDraw(IGBg*, IGBg*) {
    if (!drawnOnce_) Capture();
    drawnOnce_ = true;
    if (!transition_) return;
    // From the next frame on the new scene is drawn below.
    if (phase_ == 0 && effector_) effector_->SetFreeze(false);
    if (phase_ < kLastPhase) ++phase_;
}

void EfSceneFaderPlugin::Draw(IGBg* dst, const GRect* rect, IGBg* source) {
    if (!dst) return;
    // In phase 2 Update has released the capture and BeginDraw has since raised the phase to 3, so
    // from that frame on the transition has to paint.
    if (transition_ && phase_ > 2) transition_->Draw(dst, rect, source);
    else if (captured_)
        (void)dst->Blt(captured_.Get(), 0, 0, 255, nullptr, nullptr, rect, kBgBltNormal);  // best-effort
}
