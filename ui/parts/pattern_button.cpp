/*
 * Builds a basic button around a new pattern sprite and normalises its tip.
 */
#include "ui/parts/pattern_button.h"

#include "ui/parts/avg_pattern_sprite.h"

// The temporary reference keeps the new sprite alive until the base constructor returns.
PatternButton::PatternButton(IGBg* picture, int32_t partIndex, int32_t mode, bool triggerOnRelease)
    : GLibBasicButton(ref_ptr<AvgPatternSprite>(new AvgPatternSprite(picture, partIndex, true)).Get(), mode,
                      triggerOnRelease) {
    // The default links search in the direction of each key.
    const FocusLinks everyDirection;
    SetFocusLinks(&everyDirection);
}

GResult PatternButton::SetTip(const char* text) { return GLibBasicButton::SetTip(text && *text ? text : nullptr); }
