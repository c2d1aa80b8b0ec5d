/*
 * Moves, scales and cross-fades two pictures between two placements over a black ground. Progress
 * eases the time into t_, and Draw mixes both placements by it into one shared rectangle, so the
 * pictures stay aligned while the second fades in.
 */
#include "scene/transitions/sf_zoom_fade.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.141592;

// Equal ends stay exact; otherwise the mix at k.
float Mix(float a, float b, float k) { return a == b ? a : (1.0f - k) * a + k * b; }

}  // namespace

SfZoomFade::SfZoomFade(const Placement& a, const Placement& b, int32_t) : a_(a), b_(b) {}

void SfZoomFade::Progress(int32_t duration, int32_t elapsed, IGBg*) {
    if (elapsed >= duration) t_ = 1.0f;
    else if (elapsed < 0) t_ = 0.0f;
    else t_ = float((std::cos(kPi - double(elapsed) / duration * kPi) + 1.0) * 0.5);
}

void SfZoomFade::Draw(IGBg* dst, const GRect* rect, IGBg* to) {
    if (!dst) return;
    (void)dst->Fill(0, rect);  // best-effort
    if (!to) return;
    const float k = float(std::clamp(int32_t(t_ * 10000.0f), 0, 10000)) / 10000.0f;
    const float scaleX = Mix(a_.scaleX, b_.scaleX, k), scaleY = Mix(a_.scaleY, b_.scaleY, k);
    const int32_t x = int32_t(Mix(float(a_.x), float(b_.x), k)), y = int32_t(Mix(float(a_.y), float(b_.y), k));
    const GSize& screen = *to->GetBufferSize();
    const GSize size{int32_t(float(screen.width) * scaleX), int32_t(float(screen.height) * scaleY)};
    // An 800 by 600 scene at scale 0.5 with no offset is 400 by 300, so left is 400 - 200 = 200
    // and top 300 - 150 = 150.
    const int32_t left = x + kCentreX - size.width / 2, top = y + kCentreY - size.height / 2;
    // Without a first picture to cover, the second is drawn opaque from the start.
    uint8_t alphaB = 255;
    if (a_.picture) {
        (void)dst->Blt(a_.picture.Get(), left, top, 255, nullptr, &size, rect, kBgBltSmooth);  // best-effort
        alphaB = uint8_t(int32_t(255.0f * k));
    }
    if (b_.picture)
        (void)dst->Blt(b_.picture.Get(), left, top, alphaB, nullptr, &size, rect, kBgBltSmooth);  // best-effort
}
