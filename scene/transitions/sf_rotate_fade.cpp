/*
 * Shows a scene change by turning and scaling two pictures about the scene's centre while the
 * arriving one fades in. Progress turns the time into an eased value from 0 to 1, and Draw derives
 * an angle, a scale and an opacity from it for each picture and hands them to Put. The old picture
 * goes down first, so the new scene covers it as its opacity grows.
 */
#include "scene/transitions/sf_rotate_fade.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.141592;

struct Turn {
    double angle;
    double scale;
};

// Draws the picture turned and scaled about the centre (half the scene's size), scaled
// about that centre only, or as it is.
void Put(IGBg* dst, IGBg* picture, const GSize& scene, Turn turn, bool turned, bool scaled, uint8_t alpha,
         const GRect* rect) {
    // SetSource may not have supplied an old picture; then just the new scene is drawn.
    if (!picture) return;
    const int32_t hw = scene.width / 2, hh = scene.height / 2;
    if (turned) {
        const GSize& size = *picture->GetBufferSize();
        const GPoint source[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
        const int32_t base[4][2] = {{-hw, -hh}, {hw, -hh}, {-hw, hh}, {hw, hh}};
        const double c = std::cos(turn.angle), s = std::sin(turn.angle);
        GPoint corners[4];
        for (int k = 0; k < 4; ++k) {
            const double x = base[k][0], y = base[k][1];
            // Adding 0.5 before the cast rounds a non-negative coordinate: unturned at scale 1 in
            // an 800-wide scene, x gives -400 + 400.5, cut to 0, and 400 + 400.5, cut to 800.
            corners[k] = {int32_t(turn.scale * (c * x - s * y) + 0.5 + hw),
                          int32_t(turn.scale * (c * y + s * x) + 0.5 + hh)};
        }
        (void)dst->BltQuad(picture, source, corners, alpha, rect, 0, kBgBltNormal);  // best-effort
    } else if (scaled) {
        const GSize size{int32_t(scene.width * turn.scale), int32_t(scene.height * turn.scale)};
        (void)dst->Blt(picture, hw - size.width / 2, hh - size.height / 2, alpha, nullptr, &size, rect,
                       kBgBltNormal);  // best-effort
    } else {
        (void)dst->Blt(picture, 0, 0, alpha, nullptr, nullptr, rect, kBgBltNormal);  // best-effort
    }
}

}  // namespace

void SfRotateFade::Progress(int32_t duration, int32_t elapsed, IGBg*) {
    if (elapsed >= duration) {
        t_ = 1.0f;
    } else if (elapsed < 0) {
        t_ = 0.0f;
    } else {
        // Reached only with 0 <= elapsed < duration, so the divisor is above 0. late rises from -1
        // towards 0: a quarter of the way it is -0.75 and t_ becomes 1 - 0.5625 = 0.4375.
        const double late = double(elapsed - duration) / duration;
        t_ = float(1.0 - late * late);
    }
}

void SfRotateFade::Draw(IGBg* dst, const GRect* rect, IGBg* to) {
    if (!dst || !to) return;
    const GSize& scene = *to->GetBufferSize();
    const int32_t o = int32_t(t_ * 1000.0f);
    const double q = std::clamp(o, 0, 1000) / 1000.0;
    const double whole = turns_ * kPi * 2.0;
    // The old picture's turn runs against 1200, not 1000: it ends at about 0.74 of the whole.
    Turn old{whole == 0.0 || o < 0 ? 0.0 : whole * (1.0 - std::cos(kPi * (std::min(o, 1200) / 1200.0) * 0.5)),
             o < 0 ? 1.0 : o >= 1000 ? 2.0 : 1.0 + (1.0 - std::cos(kPi * q * 0.5))};
    // Both values fall with the square of what is left: at q = 0.5 the angle is a quarter of the
    // whole and the scale 1.25.
    Turn arriving{o < 0 ? whole : o >= 1000 ? 0.0 : whole * (1.0 - q) * (1.0 - q),
                  o < 0 ? 2.0 : o >= 1000 ? 1.0 : 2.0 - (1.0 - (q - 1.0) * (q - 1.0))};
    if (mode_ & kOtherWay) {
        old.angle = -old.angle;
        arriving.angle = -arriving.angle;
    }
    // A turned picture leaves the screen's corners open: they show black, not old frames.
    if (mode_ & kTurnOld) (void)dst->Fill(0, rect);  // best-effort
    Put(dst, from_.Get(), scene, old, mode_ & kTurnOld, mode_ & kGrowOld, 255, rect);
    Put(dst, to, scene, arriving, mode_ & kTurnNew, mode_ & kShrinkNew, uint8_t(int32_t(t_ * 255.0f)), rect);
}
