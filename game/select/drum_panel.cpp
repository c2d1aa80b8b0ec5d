#include "game/select/drum_panel.h"

#include <cmath>

#include "ui/parts/interface_picture.h"

namespace {

// How far the sides of a turned panel tilt, as a share of its half width; also the
// head room above and below the picture that the tilt needs.
constexpr float kTilt = 0.2f;

}  // namespace

DrumPanel::DrumPanel(const char* picturePath) : picture_(LoadInterfacePicture(picturePath)), image_(NewSpriteBg()) {
    int32_t width = 0, height = 0;
    if (picture_) (void)picture_->GetSize(&width, &height);  // infallible
    SetSize(width, height);
    if (image_) (void)AddChild(image_.Get(), 0);  // infallible
}

void DrumPanel::Render(float angle) {
    if (!picture_ || !image_) return;
    int32_t w = 0, h = 0;
    (void)picture_->GetSize(&w, &h);  // infallible
    const int32_t half = w / 2;
    const float s = std::sin(angle) * float(half);
    const float c = std::cos(angle) * float(half) * kTilt;
    const float top = kTilt * float(half);
    ref_ptr<IGBg> card = cards_.Take(w, int32_t(kTilt * float(w) + float(h)), 1);
    if (card) (void)card->Fill(0, nullptr);  // infallible with pixels
    const GPoint from[4] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    const GPoint to[4] = {{int32_t(float(half) - s), int32_t(top - c)},
                          {int32_t(float(half) + s), int32_t(top + c)},
                          {int32_t(float(half) - s), int32_t(top - c + float(h))},
                          {int32_t(float(half) + s), int32_t(top + c + float(h))}};
    if (card) (void)card->BltQuad(picture_.Get(), from, to, 255, nullptr, 0, kBgBltNormal);  // infallible
    (void)image_->SetImage(card.Get());  // infallible
    image_->SetPos(0.0f, float(int32_t(float(-w) * kTilt * 0.5f)), 0.0f);
    // Panels further back are smaller.
    const float scale = 0.8f + 0.2f * std::sin(angle);
    ResetTransform();
    SetScale(scale, scale);
    (void)GetSpriteMatrix()->Apply(this);  // infallible
}
