#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "imaging/ig_bg.h"
#include "scene/transitions/blur_pass.h"

// Repeated 11 by 11 box blurs of a picture, as the shading-off fade prepares them. A
// buffer holds the picture at (5, 5) inside margins of 5 pixels left and top and 6 right
// and bottom, which are filled by repeating the nearest picture pixel before each pass.
// Buffers come from a pool shared by all chains, so that a blur after the first reuses the
// memory of the last one's buffers once they are let go; Reserve fills the pool ahead.
// A pass writes every picture pixel from the 11 by 11 square of its source buffer centred
// on it, for each of the four bytes: sum × 541 >> 16 (541 / 65536 lies a little below
// 1 / 121), and leaves the margins of its output alone.
class BlurChain {
public:
    static constexpr int32_t kLeading = kBlurLeading;        // margin left and top
    static constexpr int32_t kBox = kBlurBox;
    static constexpr int32_t kTrailing = kBox - kLeading;  // margin right and bottom

    // Makes the pool's buffers for pictures of that size now, so that the first blur does
    // not pay for fresh memory (its zeroing and page faults) in the frame that needs it.
    static void Reserve(const GSize& picture);

    // For pictures of that size.
    explicit BlurChain(const GSize& picture);

    // A new buffer holding the picture at (5, 5), with margins of 0; empty when it cannot
    // be made.
    ref_ptr<IGBg> Hold(IGBg* picture);
    // A new buffer: the source blurred that many times (at least once), with margins of 0.
    // The source's margins are filled on the way. Empty when a buffer cannot be made.
    ref_ptr<IGBg> Blur(IGBg* source, int32_t passes);

private:
    // A buffer whose pixels are as its last user left them.
    ref_ptr<IGBg> NewBuffer() const;
    void FillMargins(IGBg* buffer) const;
    void ClearMargins(IGBg* buffer) const;
    void Pass(IGBg* dst, IGBg* src);

    GSize picture_;
    GSize buffer_;
    ref_ptr<IGBg> scratch_[2];
    BlurPassScratch passScratch_;
};
