/*
 * Animates a ring of picture panels through four phases kept in the timer's state. Build makes the
 * panels and starts the sweep in; Turn and Leave start the later phases, and Process advances the
 * current one each time it runs. Every moving phase places its panels through LayRing and ends by
 * setting the state to resting. While turning, front_ keeps the old front panel and steps_ the
 * distance to the new one; front_ is updated only when the turn ends.
 */
#include "game/select/select_drum.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/parts/interface_picture.h"
#include "game/select/select_button.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr char kPickFrame[] = "pic/parts/select/thumb.pgx";
constexpr const char* kPanelPictures[] = {
    "pic/parts/select/thumb_web1a.pgx",     "pic/parts/select/thumb_web1b.pgx",
    "|arc3.g2/parts/select/thumb_web2a.pgx", "|arc2.g2/parts/select/thumb_web2b.pgx",
    "|arc3.g2/parts/select/thumb_web3a.pgx", "|arc3.g2/parts/select/thumb_web3b.pgx",
};
// The ring's centre, and the offset from a panel's place to its top-left corner for the
// 400 by 300 panels that the layout is made for.
constexpr float kCentreX = 400.0f, kCentreY = 300.0f;
constexpr float kPanelHalfWidth = 200.0f, kPanelHalfHeight = 150.0f;
// The ring is an ellipse this much flatter than it is wide.
constexpr float kFlatness = 0.2f;
// While resting, the pick frame and the front panel lie over the ring.
constexpr int32_t kPickKey = 1000;
// Above kPickKey, so the front panel is ordered after the pick frame.
constexpr int32_t kFrontKey = 1001;
constexpr float kSweepDrop = 200.0f;

// Maps elapsed time to 0 to 1: with a duration of 600, 300 gives 0.5 and 900 gives 1. The duration
// must not be 0.
float Clamped(int32_t t, int32_t duration) { return float(std::clamp(t, 0, duration)) / float(duration); }

}  // namespace

SelectDrum::SelectDrum() {
    ref_ptr<IGBg> frame = LoadInterfacePicture(kPickFrame);
    pick_ = MakeSelectButton(frame.Get(), false);
    (void)AddChild(pick_.Get(), 0);  // infallible
    // The negated corner lines the frame's hole up with the panel: a hole at (12, 8) puts the
    // frame 12 left of and 8 above the panel's corner.
    const GRect hole = RequiredLayerRect(frame.Get(), "%thumb");
    pickOffsetX_ = float(-hole.left);
    pickOffsetY_ = float(-hole.top);
}

void SelectDrum::Build() {
    for (const char* path : kPanelPictures) {
        ref_ptr<DrumPanel> panel(new DrumPanel(path));
        (void)AddChild(panel.Get(), 0);  // infallible
        panels_.push_back(panel);
    }
    // Until this is set front_ is -1, and StepResting shows no pick frame.
    front_ = 0;
    StartPhase(kEntering, kSweepMs);
}

void SelectDrum::StartPhase(Phase phase, int32_t duration) {
    duration_ = duration;
    timer_.Set(0, phase);
}

// With six panels one step is a sixth of a circle, so steps_ = 1 gives -pi/3, which brings the
// next panel to the front. Panels must exist, which Turn checks first.
float SelectDrum::TargetAngle() const { return -float(steps_) / float(panels_.size()) * 2.0f * kPi; }

void SelectDrum::Turn(int32_t direction) {
    if (panels_.empty()) return;
    if (GetPhase() == kResting) {
        steps_ = direction;
        StartPhase(kTurning, kTurnMs);
        turnStart_ = 0.0f;
        turnAngle_ = 0.0f;
        turnTarget_ = TargetAngle();
    } else if (GetPhase() == kTurning && std::abs(steps_) <= kMostPendingSteps) {
        // The limit is tested before adding, so steps_ stays within -5 to 5.
        steps_ += direction;
        timer_.Set(0, kTurning);
        // The turn restarts from the angle now shown, so the ring does not jump; the target still
        // counts from the old front panel.
        turnStart_ = turnAngle_;
        turnTarget_ = TargetAngle();
    }
}

int32_t SelectDrum::GetPicked() {
    if (!pick_->IsEnabled() || !pick_->IsOn()) return -1;
    // Switching the frame off makes each choice count once.
    pick_->SetOn(false);
    return front_;
}

void SelectDrum::Leave() { StartPhase(kLeaving, kSweepMs); }

void SelectDrum::Process() {
    const Phase phase = GetPhase();
    const int32_t t = timer_.GetTime();
    switch (phase) {
    case kEntering: StepEntering(t); break;
    case kResting: StepResting(); break;
    case kTurning: StepTurning(t); break;
    case kLeaving: StepLeaving(t); break;
    }
    // Tests the phase from before the step, so the frame stays hidden in the pass that ends a turn
    // and appears in the next one.
    if (phase != kResting || locked_) {
        (void)pick_->Enable(false);  // infallible
        pick_->SetVisible(false);
    }
}

void SelectDrum::LayRing(float angle, float radius, float dy, int32_t first) {
    const int32_t n = int32_t(panels_.size());
    for (int32_t i = 0; i < n; ++i) {
        DrumPanel* panel = panels_[size_t((i + first) % n)].Get();
        // An angle of 0 is the front. At rest, with radius 360, that panel lands at (200, 222) and
        // the opposite one at y = 78; y also serves as the key, so the front is drawn last.
        const float v = float(i) * 2.0f * kPi / float(n) + angle;
        panel->Render(v + kPi / 2.0f);
        const float x = std::trunc(std::sin(v) * radius + kCentreX - kPanelHalfWidth);
        const float y = std::trunc(std::cos(v) * radius * kFlatness + kCentreY - kPanelHalfHeight + dy);
        panel->SetPos(x, y, 0.0f);
        (void)AddChild(panel, int32_t(y));  // infallible
    }
}

void SelectDrum::ScaleAndFade(float scale, uint8_t alpha) {
    for (const ref_ptr<DrumPanel>& panel : panels_) {
        // Replaces the depth scale that Render has just set, so this must run after LayRing.
        panel->ResetTransform();
        panel->SetScale(scale, scale);
        (void)panel->GetSpriteMatrix()->Apply(panel.Get());  // infallible
        panel->SetAlpha(alpha);
    }
}

void SelectDrum::StepEntering(int32_t t) {
    if (t > duration_) {
        LayRing(0.0f, kRestRadius, 0.0f, 0);
        ScaleAndFade(1.0f, 255);
        timer_.SetState(kResting);
        return;
    }
    // Three turns backwards that slow down as the ring draws in and settles.
    const float u = Clamped(t, duration_);
    // Rises fast, then flattens: u = 0.5 gives f = 0.75, so the radius is 1440 * 0.25 + 360 * 0.75
    // = 630 and the scale 1.25.
    const float f = 1.0f - (u - 1.0f) * (u - 1.0f);
    const float shown = std::sin(u * kPi / 2.0f);
    LayRing(-6.0f * kPi * (1.0f - f), kSweepRadius * (1.0f - f) + kRestRadius * f, kSweepDrop * (1.0f - f), 0);
    ScaleAndFade(2.0f * (1.0f - f) + f, uint8_t(255.0f * shown));
}

void SelectDrum::StepResting() {
    steps_ = 0;
    if (locked_ || front_ < 0) return;
    (void)pick_->Enable(true);  // infallible
    pick_->SetVisible(true);
    (void)AddChild(pick_.Get(), kPickKey);  // infallible
    DrumPanel* front = panels_[size_t(front_)].Get();
    (void)AddChild(front, kFrontKey);  // infallible
    const GVector3 at = front->GetPos();
    pick_->SetPos(at.x + pickOffsetX_, at.y + pickOffsetY_, 0.0f);
}

void SelectDrum::StepTurning(int32_t t) {
    const int32_t n = int32_t(panels_.size());
    // Smooth at both ends.
    const float g = (std::cos(kPi - Clamped(t, duration_) * kPi) + 1.0f) / 2.0f;
    // The end takes the target itself rather than a blend, so no rounding error is left.
    turnAngle_ = t >= duration_ ? turnTarget_ : turnStart_ * (1.0f - g) + turnTarget_ * g;
    LayRing(turnAngle_, kRestRadius, 0.0f, front_);
    if (t < duration_) return;
    timer_.SetState(kResting);
    // Adding n before the second remainder keeps the result from 0 to n - 1, as C++ remainders can
    // be negative: front 1 with -2 steps of six gives -1, then 5.
    front_ = ((front_ + steps_) % n + n) % n;
}

void SelectDrum::StepLeaving(int32_t t) {
    // One full turn that speeds up as the ring widens, rises and fades.
    const bool ended = t >= duration_;
    const float u = Clamped(t, duration_);
    const float g = ended ? 1.0f : 1.0f - std::cos(u * kPi / 2.0f);
    const float shown = ended ? 1.0f : std::sin(u * kPi / 2.0f);
    LayRing(2.0f * kPi * g, kRestRadius * (1.0f - g) + kSweepRadius * g, -kSweepDrop * g, front_);
    ScaleAndFade(1.0f + g, uint8_t(255.0f * (1.0f - shown)));
    if (!ended) return;
    timer_.SetState(kResting);
    // Resting alone would bring the pick frame back; nothing here clears the lock again.
    locked_ = true;
}
