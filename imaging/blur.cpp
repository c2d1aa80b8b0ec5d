#include "imaging/box_blur.h"
#include "imaging/glib_bg.h"

GResult GLibBg::Blur(int32_t left, int32_t top, int32_t right, int32_t bottom, const GRect* rect) {
    AssertWritable();
    if (!bits_) return kGOk;
    const KernelSurface image{bits_, pitch_, allocatedSize_.width, allocatedSize_.height};
    // Reaches are negated into box offsets; the most negative reach has no negation and is
    // taken one short of it.
    const auto negate = [](int32_t v) { return v == INT32_MIN ? INT32_MAX : -v; };
    BoxBlur(image, rect ? *rect : rect_, BlurBox{negate(left), negate(top), right, bottom}, alpha_ != 0);
    return kGOk;
}
