#include "director/effects/glib_sc_layer.h"

#include <algorithm>

#include "foundation/easing.h"

GLibScLayer::GLibScLayer() { SetFlags(1); }

GResult GLibScLayer::SetContent(GLibSprite* sprite, int32_t timeMs) {
    (void)FinishFade();  // infallible
    if (sprite == content_.Get()) return kGOk;
    fadeTime_ = timeMs;
    if (timeMs == 0) {
        if (content_) (void)content_->Detach();  // infallible
        // The old content is dropped as well, so that a later attach or a later
        // SetContent of the same sprite never meets a stale, detached content.
        content_ = ref_ptr<GLibSprite>(sprite);
        if (sprite) (void)AddChild(sprite, 0);  // infallible
    } else {
        fadeClock_.Set(0, 0);
        incoming_ = ref_ptr<GLibSprite>(sprite);
        if (sprite) (void)AddChild(sprite, 0);  // infallible
        fading_ = true;
    }
    outgoingAlpha_ = content_ ? content_->GetAlpha() : 0;
    incomingAlpha_ = incoming_ ? incoming_->GetAlpha() : 0;
    return kGOk;
}

GResult GLibScLayer::FinishFade() {
    if (!fading_) return kGOk;
    fadeClock_.Set(fadeTime_, fadeClock_.GetState());
    if (content_) (void)content_->Detach();  // infallible
    content_ = incoming_;
    incoming_.Release();
    if (content_) content_->SetAlpha(incomingAlpha_);
    fadeTime_ = 0;
    fading_ = false;
    return kGOk;
}

bool GLibScLayer::IsFading() { return fadeClock_.GetTime() < fadeTime_; }

GResult GLibScLayer::SetPlacement(const PlaneInfo* placement) {
    placement_ = *placement;
    // A picture fading in stands where the one it replaces stands, and fades in to the
    // placement's alpha.
    if (incoming_) {
        Place(incoming_.Get());
        incomingAlpha_ = uint8_t(placement_.alpha);
    }
    if (content_) {
        Place(content_.Get());
        content_->SetAlpha(uint8_t(placement_.alpha));
    }
    return kGOk;
}

void GLibScLayer::Place(GLibSprite* sprite) const {
    const int32_t height = sprite->GetSize().height;
    sprite->SetPos(float(placement_.x), float(placement_.y - height + kScreenHeight));
    if (placement_.zoomX != PlaneInfo::kZoomOne || placement_.zoomY != PlaneInfo::kZoomOne) {
        GLibSpriteMatrix* matrix = sprite->GetSpriteMatrix();
        matrix->SetScale(float(placement_.zoomX) / PlaneInfo::kZoomOne, float(placement_.zoomY) / PlaneInfo::kZoomOne);
        (void)matrix->Apply(sprite);  // infallible
    }
}

void GLibScLayer::OnAttach() {
    (void)FinishFade();  // infallible
    if (content_ && !content_->HasParent()) (void)AddChild(content_.Get(), 0);  // infallible
}

void GLibScLayer::Process() {
    if (!IsFading()) {
        (void)FinishFade();  // infallible
        return;
    }
    StepFade();
}

// The new content comes in fast (a quadratic ease-out lifted by a fifth, so it is full at
// about 53 percent of the time); the old one stays until 30 percent and is gone at 80.
void GLibScLayer::StepFade() {
    const int32_t a = int32_t(fadeTime_ * 0.9);
    const int32_t b = int32_t(fadeTime_ * 0.3);
    const int32_t c = int32_t(fadeTime_ * 0.5);
    const int32_t t = fadeClock_.GetTime();
    if (incoming_ && t >= 0) {
        if (t < a) {
            const int32_t eased = EaseInt(kEaseQuadOut, a, t, 0, incomingAlpha_);
            incoming_->SetAlpha(uint8_t(std::min<int32_t>(incomingAlpha_, int32_t(1.2 * eased))));
        } else {
            incoming_->SetAlpha(incomingAlpha_);
        }
    }
    if (content_ && t >= b) {
        const int32_t alpha =
            t < b + c ? std::min<int32_t>(outgoingAlpha_, EaseInt(kEaseSineIn, c, t - b, outgoingAlpha_, 0)) : 0;
        content_->SetAlpha(uint8_t(alpha));
    }
}

void GLibScLayer::Terminate() {
    (void)FinishFade();  // infallible
    if (content_) (void)content_->Detach();  // infallible
}
