#pragma once
#include <cstdint>

#include "imaging/ig_bg.h"
#include "scene/widgets/glib_basic_button.h"

// A button drawn by an AvgPatternSprite over one part of a button picture, cells at their
// own size, reachable from every direction key.
class PatternButton : public GLibBasicButton {
public:
    PatternButton(IGBg* picture, int32_t partIndex, int32_t mode, bool triggerOnRelease);

    // An empty text clears the tip, so that the button answers null as one never given one.
    GResult SetTip(const char* text) override;
};
