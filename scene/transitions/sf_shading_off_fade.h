#pragma once
#include <cstdint>
#include <vector>

#include "foundation/error_report.h"
#include "foundation/ref_ptr.h"
#include "imaging/ig_bg.h"
#include "scene/transitions/ig_fader_plugin.h"

// The transition that blurs instead of wiping. Mode 0: the old picture dissolves into an
// ever softer blur while the new scene fades in. Mode 1: the new scene comes into focus
// out of a blur while the old picture fades out. Mode 2: the old picture blurs into a
// blend that sharpens into the new scene. The blurred pictures (three buffers, each 11
// pixels larger than the picture, the picture at (5, 5)) are made once, in SetImages;
// the frames only cross-fade them. The time each set of buffers takes goes to the log.
class SfShadingOffFade : public GLibUnknown<IGFaderPlugin> {
public:
    // Drawn in full every frame.
    static constexpr int32_t kFlags = kEffectorAllDirty | kEffectorKeepRects | kEffectorDrawn;
    static constexpr int32_t kBuffers = 3;

    // A mode outside 0..2 counts as 0. The flag is taken for the callers' sake and changes
    // nothing. The log receives the build times.
    SfShadingOffFade(int32_t mode, bool flag, LogFile& log = GetSystemLog());

    int32_t GetFlags() override { return kFlags; }
    void SetSource(int32_t, IGBg*) override {}
    // Holds from and builds the buffers: mode 0 from from, mode 1 from to, mode 2 the
    // blends of the two.
    void SetImages(int32_t duration, IGBg* from, IGBg* to) override;
    // A duration too short to divide into the mode's steps shows the final state.
    void Progress(int32_t duration, int32_t elapsed, IGBg* to) override;
    void End() override;
    void Draw(IGBg* dst, const GRect* rect, IGBg* to) override;

    const std::vector<ref_ptr<IGBg>>& GetBuffers() const { return buffers_; }
    int32_t GetStep() const { return step_; }
    uint8_t GetFraction() const { return fraction_; }
    uint8_t GetAlpha() const { return alpha_; }

private:
    // The picture after 3, 11 and 19 passes.
    void BuildBlurLadder(IGBg* picture);
    // The old picture blurred by 1, 3 and 9 passes, each blended with the blur of the new
    // one a step further on: 3 at 19 passes, 2 at 11, 1 at 3.
    void BuildBlendLadder(IGBg* to, IGBg* from);
    // Draws buffer index over dst at (-5, -5); nothing when it does not exist.
    void PutBuffer(IGBg* dst, size_t index, uint8_t alpha, const GRect* rect);

    ref_ptr<IGBg> from_;
    std::vector<ref_ptr<IGBg>> buffers_;
    int32_t mode_;
    int32_t step_ = 0;
    uint8_t fraction_ = 0;
    uint8_t alpha_ = 0;
    LogFile& log_;
};
