#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "imaging/ig_alpha_map.h"
#include "imaging/ig_bg.h"
#include "scene/transitions/ig_fader_plugin.h"

// The transition that blends the captured old picture into the new scene: evenly over the
// whole screen, or driven by a rule picture (an 8-bit alpha map) whose bright pixels
// change first and dark pixels last, the softness setting how many grey levels the soft
// edge of the wipe spans. Only the areas that change below are recomposed once it runs.
class SfCrossFade : public GLibUnknown<IGFaderPlugin> {
public:
    // Redrawn: everything on the first frame, then the areas that change below.
    static constexpr int32_t kFlags = kEffectorFirstFrame | kEffectorAddBelow | kEffectorKeepRects | kEffectorDrawn;

    // An even cross fade along an easing curve (EaseType).
    explicit SfCrossFade(int32_t curveType);
    // A wipe by the rule map; softness is held to 1..255, a null offset is (0, 0).
    SfCrossFade(IGAlphaMap* rule, int32_t softness, bool reverse, const GPoint* offset, int32_t curveType);
    // A wipe by a rule map built from the picture's luminance.
    SfCrossFade(IGBg* rulePicture, int32_t softness, bool reverse, const GPoint* offset, int32_t curveType);

    int32_t GetFlags() override { return kFlags; }
    // Holds from and makes the rule map of from's size: the supplied one when it has that
    // size (inverted in place when reversed), else a new one tiled from it at the offset.
    void SetSource(int32_t duration, IGBg* from) override;
    void SetImages(int32_t, IGBg*, IGBg*) override {}
    // The level eases from 255 (old picture) to 0 (new picture).
    void Progress(int32_t duration, int32_t elapsed, IGBg* to) override;
    void End() override { from_.Release(); }
    void Draw(IGBg* dst, const GRect* rect, IGBg* to) override;

    // The blends over rect (null: all of dst), limited to the area all pictures share.
    void BlendEven(IGBg* dst, const GRect* rect, IGBg* to);
    void BlendRule(IGBg* dst, const GRect* rect, IGBg* to);

    uint8_t GetLevel() const { return level_; }
    // The rule map in use; null for an even fade.
    IGAlphaMap* GetRuleMap() { return rule_.Get(); }
    // 256 weights by rule value: 0x7F80 shows the old picture, 0 the new one.
    const int16_t* GetRamp() const { return ramp_; }

private:
    SfCrossFade(int32_t softness, bool reverse, const GPoint* offset, int32_t curveType);
    // A new map of from's size filled with the supplied rule, repeated from the offset.
    ref_ptr<IGAlphaMap> TileRule(const GSize& size, IGAlphaMap* supplied);
    void BuildRamp();
    // rect cut to every picture given (from, to, dst); empty when one is missing.
    GRect CommonArea(IGBg* dst, const GRect* rect, IGBg* to) const;

    int32_t curveType_;
    // Matches the zero ramp of a new fade.
    uint8_t level_ = 0;
    ref_ptr<IGBg> from_;
    ref_ptr<IGAlphaMap> rule_;
    ref_ptr<IGAlphaMap> supplied_;
    GPoint offset_;
    int16_t ramp_[256] = {};
    uint8_t softness_ = 1;
    bool reverse_ = false;
};
