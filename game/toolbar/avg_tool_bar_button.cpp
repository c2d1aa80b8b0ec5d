/*
 * Adds a zoom that follows the focus to the basic button. Process lets the base class go first,
 * then steps a state machine kept in zoomTimer_ and applies the resulting scale to the sprite. The
 * scale is worked out before the state changes, so a new state shows from the next call.
 */
#include "game/toolbar/avg_tool_bar_button.h"

#include "foundation/easing.h"
#include "ui/parts/avg_pattern_sprite.h"
#include "scene/sprites/glib_sprite_matrix.h"

AvgToolBarButton::AvgToolBarButton(IGBg* picture, int32_t partIndex)
    : GLibBasicButton(ref_ptr<AvgPatternSprite>(new AvgPatternSprite(picture, partIndex, true)).Get(), kButtonPush,
                      false) {
    zoomTimer_.Set(0, kRest);
}

void AvgToolBarButton::Process() {
    GLibBasicButton::Process();
    const bool focused = HasFocus();
    const int32_t t = zoomTimer_.GetTime();
    float scale = 1.0f;
    switch (zoomTimer_.GetState()) {
    case kRest:
        if (focused) Enter(kGrowing);
        break;
    case kGrowing:
        scale = EaseFloat(kEaseQuadOut, kGrowMs, t, 1.0f, kGrownScale);
        if (t > kGrowMs) Enter(kGrown);
        // Overrides a step to kGrown made just above. A focus lost at 20 ms therefore drops
        // straight to scale 1 at the next call, without the shrinking phase.
        if (!focused) Enter(kRest);
        break;
    case kGrown:
        scale = kGrownScale;
        if (!focused) Enter(kShrinking);
        break;
    case kShrinking:
        scale = EaseFloat(kEaseQuadOut, kShrinkMs, t, kGrownScale, 1.0f);
        if (t > kShrinkMs) Enter(kRest);
        // A focus regained while shrinking grows again from the rest size.
        if (focused) Enter(kGrowing);
        break;
    default:
        Enter(kRest);
        break;
    }
    scale_ = scale;
    GLibSpriteMatrix matrix;
    matrix.SetScale(scale, scale);
    matrix.Apply(this);
}
