#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "imaging/ig_bg.h"
#include "scene/transitions/ig_fader_plugin.h"

// The transition that turns and scales the old picture away and/or the new scene in,
// fast-slow, the new scene fading in. Turns and scales are about the centre of the new
// scene's picture.
class SfRotateFade : public GLibUnknown<IGFaderPlugin> {
public:
    // Drawn in full every frame.
    static constexpr int32_t kFlags = kEffectorAllDirty | kEffectorKeepRects | kEffectorDrawn;

    enum Mode : int32_t {
        kTurnNew = 0x01,     // the new scene turns from the full angle back to 0 and shrinks from 2 to 1
        kShrinkNew = 0x10,   // without kTurnNew: the new scene only shrinks from 2 to 1
        kTurnOld = 0x02,     // the old picture turns from 0 and grows from 1 to 2
        kGrowOld = 0x20,     // without kTurnOld: the old picture only grows from 1 to 2
        kOtherWay = 0x04,    // both turn the other way
    };

    // turns: full turns of the whole angle.
    SfRotateFade(int32_t mode, float turns) : mode_(mode), turns_(turns) {}

    int32_t GetFlags() override { return kFlags; }
    void SetSource(int32_t, IGBg* from) override { from_ = ref_ptr<IGBg>(from); }
    void SetImages(int32_t, IGBg*, IGBg*) override {}
    void Progress(int32_t duration, int32_t elapsed, IGBg* to) override;
    void End() override {}
    void Draw(IGBg* dst, const GRect* rect, IGBg* to) override;

    float GetProgress() const { return t_; }

private:
    ref_ptr<IGBg> from_;
    float t_ = 0.0f;
    int32_t mode_;
    float turns_;
};
