#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "imaging/ig_bg.h"
#include "scene/transitions/ig_fader_plugin.h"

// The transition that moves and scales between two placements of two pictures (a picture
// zooming into or out of the 800 by 600 screen), slow-fast-slow, cross-fading from the
// first picture to the second over black. The pictures are scaled against the size of
// the new scene.
class SfZoomFade : public GLibUnknown<IGFaderPlugin> {
public:
    // Drawn in full every frame.
    static constexpr int32_t kFlags = kEffectorAllDirty | kEffectorKeepRects | kEffectorDrawn;
    // The fixed screen centre the placements are offsets from.
    static constexpr int32_t kCentreX = 400;
    static constexpr int32_t kCentreY = 300;

    struct Placement {
        int32_t x = 0;  // offset of the picture's centre from the screen centre
        int32_t y = 0;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        ref_ptr<IGBg> picture;  // none: nothing drawn for this placement
    };

    // The further number is taken for the callers' sake and changes nothing.
    SfZoomFade(const Placement& a, const Placement& b, int32_t);

    int32_t GetFlags() override { return kFlags; }
    // The old picture is not drawn: the placements hold what is shown.
    void SetSource(int32_t, IGBg*) override {}
    void SetImages(int32_t, IGBg*, IGBg*) override {}
    void Progress(int32_t duration, int32_t elapsed, IGBg* to) override;
    void End() override {}
    void Draw(IGBg* dst, const GRect* rect, IGBg* to) override;

    float GetProgress() const { return t_; }

private:
    float t_ = 0.0f;
    Placement a_;
    Placement b_;
};
