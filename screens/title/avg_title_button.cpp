/*
 * Runs a title button's entrance and reports its focus to the shared cursor. The stopwatch holds
 * both phase and time: the constructor parks the button, Arm starts the slide, and UpdateParts
 * moves it on each update until it settles. SetHome should come before the slide, since the home
 * position is read while it runs.
 */
#include "screens/title/avg_title_button.h"

#include "foundation/easing.h"
#include "scene/sprites/glib_sprite_pattern.h"
#include "screens/title/title_pictures.h"

namespace {

ref_ptr<GLibSpritePatternEx> MakeFace(int32_t index, const char* picture) {
    static constexpr int32_t kCells[GLibSpritePattern::kIndexCount] = {0, 1, 2, 3, 4, 5};
    const ref_ptr<IGBg> image = title_pictures::Load(picture);
    return ref_ptr<GLibSpritePatternEx>(new GLibSpritePatternEx(image.Get(), index, kCells, true));
}

}  // namespace

AvgTitleButton::AvgTitleButton(int32_t index, AvgTitleButtonSelect* cursor, const char* picture)
    : GLibBasicButton(MakeFace(index, picture).Get(), kButtonPush, false), index_(index), cursor_(cursor) {
    animation_.Set(0, kParked);
    if (cursor_) {
        const ref_ptr<IGBg> title = title_pictures::Load(title_pictures::kTitle);
        // Only the layer's top is registered; the cursor keeps its own x.
        cursor_->AddEntry(index, title_pictures::LayerRect(title.Get(), "%sel", index).top);
    }
}

AvgTitleButton::~AvgTitleButton() = default;

void AvgTitleButton::SetHome(int32_t x, int32_t y) {
    homeX_ = x;
    homeY_ = y;
}

// The delay is a negative start time: Arm(200) starts at -200, so the slide begins when the time
// reaches 0.
void AvgTitleButton::Arm(int32_t delayMs) { animation_.Set(-delayMs, kSlidingIn); }

void AvgTitleButton::UpdateParts() {
    GLibBasicButton::UpdateParts();
    const bool focused = HasFocus();
    // While input is locked, neither the slide nor the cursor flag advances here.
    if (IsInputLocked()) return;
    const int32_t t = animation_.GetTime();
    switch (animation_.GetState()) {
    case kSlidingIn:
        if (t < 0) {
            // Off the right edge, out of the mouse's reach until its turn.
            SetPos(float(kParkedX), float(homeY_));
        } else if (t < kSlideMs) {
            // The offset eases from 40 pixels below home to 0 over 400 ms, as the alpha climbs
            // evenly from 0 to 255.
            SetPos(float(homeX_), float(homeY_ + EaseInt(kEaseQuadOut, kSlideMs, t, kRise, 0)));
            SetAlpha(uint8_t(EaseInt(kEaseLinear, kSlideMs, t, 0, 255)));
        } else {
            animation_.Set(0, kSettled);
            SetPos(float(homeX_), float(homeY_));
            SetAlpha(255);
        }
        break;
    case kParked:
        SetPos(float(kParkedX), float(kParkedY));
        SetAlpha(0);
        break;
    default:
        break;
    }
    // The flag limits MoveToButton to once per gain of focus. Calling it on every update would
    // reset the glide's clock each time, and the cursor would hardly move.
    if (!focused) {
        cursorMoved_ = false;
    } else if (!cursorMoved_) {
        if (cursor_) cursor_->MoveToButton(index_);
        cursorMoved_ = true;
    }
}
