/*
 * Prepares a ladder of three blurred pictures once and then cross-fades neighbours in it.
 * SetImages has to come before the frames, as it fills buffers_. Progress turns the time into a
 * step, a fraction within that step and an overall opacity; Draw chooses the pictures by the step,
 * laying one down opaque and the next over it at the fraction. A missing picture is skipped, which
 * covers a ladder that was cut short or emptied by End.
 */
#include "scene/transitions/sf_shading_off_fade.h"

#include <cmath>

#include "foundation/easing.h"
#include "scene/transitions/blur_chain.h"
#include "scene/transitions/glib_pcount.h"

namespace {

// "Buffer build", the label of the timing lines.
constexpr char kBuildLabel[] = "\x83\x6F\x83\x62\x83\x74\x83\x40\x8D\xEC\x90\xAC";

constexpr double kPi = 3.141592;

void Put(IGBg* dst, IGBg* picture, int32_t at, uint8_t alpha, const GRect* rect) {
    if (picture) (void)dst->Blt(picture, at, at, alpha, nullptr, nullptr, rect, kBgBltNormal);  // best-effort
}

}  // namespace

SfShadingOffFade::SfShadingOffFade(int32_t mode, bool, LogFile& log)
    : mode_(mode >= 0 && mode <= 2 ? mode : 0), log_(log) {}

void SfShadingOffFade::SetImages(int32_t, IGBg* from, IGBg* to) {
    from_ = ref_ptr<IGBg>(from);
    // BuildBlurLadder appends, so the buffers of an earlier call must go first or Draw would index
    // those.
    buffers_.clear();
    switch (mode_) {
        case 0: BuildBlurLadder(from); break;
        case 1: BuildBlurLadder(to); break;
        default: BuildBlendLadder(to, from); break;
    }
}

void SfShadingOffFade::BuildBlurLadder(IGBg* picture) {
    if (!picture) return;
    GLibPCount timing(kBuildLabel, log_);
    BlurChain chain(*picture->GetBufferSize());
    // Each step lets go of what it started from, so that the held picture's buffer serves
    // again.
    ref_ptr<IGBg> last = chain.Hold(picture);
    // Each blur starts from the one before, so the passes add up: 3, then 3 + 8 = 11, then 11 + 8
    // = 19.
    for (const int32_t passes : {3, 8, 8}) {
        ref_ptr<IGBg> blurred = chain.Blur(last.Get(), passes);
        if (!blurred) return;
        buffers_.push_back(blurred);
        last = blurred;
    }
}

void SfShadingOffFade::BuildBlendLadder(IGBg* to, IGBg* from) {
    if (!to || !from) return;
    GLibPCount timing(kBuildLabel, log_);
    BuildBlurLadder(to);
    // The new scene's ladder is built in buffers_ and moved out, which frees the member for the
    // blends; the clear puts the moved-from vector into a known state.
    const std::vector<ref_ptr<IGBg>> blurredTo = std::move(buffers_);
    buffers_.clear();
    // The loop below indexes all three blurs, so a short ladder ends here with no buffers.
    if (blurredTo.size() != size_t(kBuffers)) return;
    BlurChain chain(*from->GetBufferSize());
    ref_ptr<IGBg> last = chain.Hold(from);
    const int32_t passes[kBuffers] = {1, 2, 6};
    // The new scene goes over the blurred old one from softest to sharpest, at opacities 255 / 4 =
    // 63, 510 / 4 = 127 and 765 / 4 = 191.
    for (int32_t j = 0; j < kBuffers; ++j) {
        ref_ptr<IGBg> blend = chain.Blur(last.Get(), passes[j]);
        if (!blend) return;
        (void)blend->Blt(blurredTo[size_t(kBuffers - 1 - j)].Get(), 0, 0, uint32_t((j + 1) * 255 / 4), nullptr,
                         nullptr, nullptr, kBgBltNormal);  // best-effort
        buffers_.push_back(blend);
        last = blend;
    }
}

void SfShadingOffFade::Progress(int32_t duration, int32_t elapsed, IGBg*) {
    // Modes 0 and 1 run three steps, mode 2 four; each step crosses from one picture to
    // the next, and the step count runs past the last picture at the end.
    const uint32_t steps = mode_ == 2 ? 4 : 3;
    const uint32_t q = uint32_t(duration) / steps;
    // A duration below the number of steps gives a step length of 0, which the divisions below
    // cannot take. Step 4 lies past the ladder in each mode, so just the new scene shows.
    if (q == 0) {
        step_ = kBuffers + 1;
        fraction_ = 0;
        alpha_ = 255;
        return;
    }
    const int32_t curve = mode_ == 0 ? kEaseSineIn : mode_ == 1 ? kEaseQuadOut : kEaseSineInOut;
    const uint32_t f = uint32_t(EaseInt(curve, duration, elapsed, 0, duration));
    step_ = int32_t(f / q);
    // With a duration of 300 in three steps q is 100, and an eased time of 150 gives step 1 and
    // fraction 50 * 255 / 100 = 127. The product is taken in 64 bits because a long duration could
    // overflow 32.
    fraction_ = uint8_t(uint64_t(f % q) * 255 / q);
    if (mode_ == 2) return;
    if (elapsed >= duration) {
        alpha_ = 255;
    } else if (elapsed < 0) {
        alpha_ = 0;
    } else {
        const double t = double(elapsed) / duration;
        // Halfway through, mode 0 gives a weight of 0.5 and an opacity of 127, mode 1 gives 0.75
        // and 191.
        const double weight = mode_ == 0 ? (std::cos(kPi - t * kPi) + 1.0) * 0.5 : 1.0 - (t - 1.0) * (t - 1.0);
        alpha_ = uint8_t(int32_t(255.0 * weight));
    }
}

void SfShadingOffFade::End() {
    from_.Release();
    buffers_.clear();
}

void SfShadingOffFade::PutBuffer(IGBg* dst, size_t index, uint8_t alpha, const GRect* rect) {
    if (index < buffers_.size()) Put(dst, buffers_[index].Get(), -BlurChain::kLeading, alpha, rect);
}

void SfShadingOffFade::Draw(IGBg* dst, const GRect* rect, IGBg* to) {
    if (!dst) return;
    const int32_t s = step_;
    const size_t n = kBuffers;
    IGBg* from = from_.Get();
    switch (mode_) {
        case 0:
            if (s == 0) {
                Put(dst, from, 0, 255, rect);
                PutBuffer(dst, 0, fraction_, rect);
            } else if (s < kBuffers) {
                PutBuffer(dst, size_t(s - 1), 255, rect);
                PutBuffer(dst, size_t(s), fraction_, rect);
            }
            Put(dst, to, 0, alpha_, rect);
            break;
        case 1:
            // The ladder runs backwards, softest first: step 0 crosses from buffer 2 to 1, step 1
            // from 1 to 0, and step 2 from buffer 0 to the new scene.
            if (s < kBuffers - 1) {
                PutBuffer(dst, n - size_t(s) - 1, 255, rect);
                PutBuffer(dst, n - size_t(s) - 2, fraction_, rect);
            } else if (s == kBuffers - 1) {
                PutBuffer(dst, 0, 255, rect);
                Put(dst, to, 0, fraction_, rect);
            } else {
                Put(dst, to, 0, 255, rect);
            }
            // The old picture thins out on top of the sharpening scene, so it has to be drawn
            // last.
            Put(dst, from, 0, uint8_t(255 - alpha_), rect);
            break;
        // Four crossings: old picture to buffer 0, 0 to 1, 1 to 2, and 2 to the new scene.
        default:
            if (s == 0) {
                Put(dst, from, 0, 255, rect);
                PutBuffer(dst, 0, fraction_, rect);
            } else if (s < kBuffers) {
                PutBuffer(dst, size_t(s - 1), 255, rect);
                PutBuffer(dst, size_t(s), fraction_, rect);
            } else if (s == kBuffers) {
                PutBuffer(dst, n - 1, 255, rect);
                Put(dst, to, 0, fraction_, rect);
            } else {
                Put(dst, to, 0, 255, rect);
            }
            break;
    }
}
