/*
 * Registers the channel blend kernels with the shared KernelFormTest and checks single pixels
 * against results worked by hand. A row of kForms names a kernel and puts its pointer in the slot
 * for its signature, plain or with opacity, and the instantiation turns the rows into
 * parameterised tests. The kWorked rows pin down exact results at the ends of the range, such as
 * opacity 1, white, black and equal pixels. WorkedPixels runs each of those rows through its
 * kernel in place and compares the whole 32-bit pixel, alpha included.
 */
#include "kernels/channel_blend_kernels.h"

#include "kernel_form_test.h"
#include "tests/imaging/imaging_test_support.h"

using imaging_test::Pixel;

namespace {

// A kernel without opacity takes the second slot and leaves the third out; one with opacity has
// nullptr second and itself third. The plain and the Mmx forms have rows of their own, so a
// failure names the form that broke.
const KernelForm kForms[] = {
    {"UnscaledSpanAdd", UnscaledSpanAdd},
    {"UnscaledSpanAddKeepAlpha", UnscaledSpanAddKeepAlpha},
    {"UnscaledSpanAddOpacity", nullptr, UnscaledSpanAddOpacity},
    {"UnscaledSpanAddOpacityKeepAlpha", nullptr, UnscaledSpanAddOpacity},
    {"UnscaledSpanLinearBurn", UnscaledSpanLinearBurn},
    {"UnscaledSpanLinearBurnKeepAlpha", UnscaledSpanLinearBurnKeepAlpha},
    {"UnscaledSpanLinearBurnOpacity", nullptr, UnscaledSpanLinearBurnOpacity},
    {"UnscaledSpanLinearBurnOpacityKeepAlpha", nullptr, UnscaledSpanLinearBurnOpacity},
    {"UnscaledSpanMultiply", UnscaledSpanMultiply},
    {"UnscaledSpanMultiplyKeepAlpha", UnscaledSpanMultiplyKeepAlpha},
    {"UnscaledSpanMultiplyOpacity", nullptr, UnscaledSpanMultiplyOpacity},
    {"UnscaledSpanMultiplyOpacityKeepAlpha", nullptr, UnscaledSpanMultiplyOpacityKeepAlpha},
    {"UnscaledSpanDodge", UnscaledSpanDodge},
    {"UnscaledSpanDodgeKeepAlpha", UnscaledSpanDodgeKeepAlpha},
    {"UnscaledSpanDodgeOpacity", nullptr, UnscaledSpanDodgeOpacity},
    {"UnscaledSpanDodgeOpacityKeepAlpha", nullptr, UnscaledSpanDodgeOpacityKeepAlpha},
    {"UnscaledSpanDarken", UnscaledSpanDarken},
    {"UnscaledSpanDarkenKeepAlpha", UnscaledSpanDarkenKeepAlpha},
    {"UnscaledSpanDarkenOpacity", nullptr, UnscaledSpanDarkenOpacity},
    {"UnscaledSpanDarkenOpacityKeepAlpha", nullptr, UnscaledSpanDarkenOpacityKeepAlpha},
    {"UnscaledSpanLighten", UnscaledSpanLighten},
    {"UnscaledSpanLightenKeepAlpha", UnscaledSpanLightenKeepAlpha},
    {"UnscaledSpanLightenOpacity", nullptr, UnscaledSpanLightenOpacity},
    {"UnscaledSpanLightenOpacityKeepAlpha", nullptr, UnscaledSpanLightenOpacityKeepAlpha},
    {"UnscaledSpanScreen", UnscaledSpanScreen},
    {"UnscaledSpanScreenKeepAlpha", UnscaledSpanScreenKeepAlpha},
    {"UnscaledSpanScreenOpacity", nullptr, UnscaledSpanScreenOpacity},
    {"UnscaledSpanScreenOpacityKeepAlpha", nullptr, UnscaledSpanScreenOpacityKeepAlpha},
    {"UnscaledSpanAddMmx", UnscaledSpanAddMmx},
    {"UnscaledSpanAddKeepAlphaMmx", UnscaledSpanAddKeepAlphaMmx},
    {"UnscaledSpanAddOpacityMmx", nullptr, UnscaledSpanAddOpacityMmx},
    {"UnscaledSpanLinearBurnMmx", UnscaledSpanLinearBurnMmx},
    {"UnscaledSpanLinearBurnKeepAlphaMmx", UnscaledSpanLinearBurnKeepAlphaMmx},
    {"UnscaledSpanLinearBurnOpacityMmx", nullptr, UnscaledSpanLinearBurnOpacityMmx},
    {"UnscaledSpanMultiplyMmx", UnscaledSpanMultiplyMmx},
    {"UnscaledSpanMultiplyKeepAlphaMmx", UnscaledSpanMultiplyKeepAlphaMmx},
    {"UnscaledSpanMultiplyOpacityMmx", nullptr, UnscaledSpanMultiplyOpacityMmx},
    {"UnscaledSpanMultiplyOpacityKeepAlphaMmx", nullptr, UnscaledSpanMultiplyOpacityKeepAlphaMmx},
    {"UnscaledSpanDarkenMmx", UnscaledSpanDarkenMmx},
    {"UnscaledSpanDarkenKeepAlphaMmx", UnscaledSpanDarkenKeepAlphaMmx},
    {"UnscaledSpanLightenMmx", UnscaledSpanLightenMmx},
    {"UnscaledSpanLightenKeepAlphaMmx", UnscaledSpanLightenKeepAlphaMmx},
    {"UnscaledSpanScreenMmx", UnscaledSpanScreenMmx},
    {"UnscaledSpanScreenKeepAlphaMmx", UnscaledSpanScreenKeepAlphaMmx},
    {"UnscaledSpanScreenOpacityMmx", nullptr, UnscaledSpanScreenOpacityMmx},
    {"UnscaledSpanScreenOpacityKeepAlphaMmx", nullptr, UnscaledSpanScreenOpacityKeepAlphaMmx},
};

// The rows reach the tests only through this line, so a kernel added to kForms is picked up
// without further code. GoogleTest needs the names made by KernelFormName to be unique within the
// suite.
INSTANTIATE_TEST_SUITE_P(ChannelBlend, KernelFormTest, ::testing::ValuesIn(kForms), KernelFormName);

// Single pixels worked by hand.
struct WorkedPixel {
    // Printed when the row fails, so it states the rule that the pixel shows.
    const char* what;
    RowKernel plain;
    RowKernelOpacity withOpacity;
    // The opacity is read only when `withOpacity` runs; rows with a plain kernel carry 0 there as
    // filler. `d` is the destination before the call and `s` the source.
    uint32_t opacity, d, s, expected;
};

// Pixel takes the alpha first. The first dodge row covers two cases at once: under a white source
// the channels 1 and 200 go to 255 while 0 stays 0, and the alpha, 0 under 0, stays 0. In the
// lighten row the larger value wins per colour channel, 9 over 3 but 2 over 1, while the
// destination alpha 1 stays although the source has 200.
const WorkedPixel kWorked[] = {
    {"add at opacity 1 adds nothing and keeps the alpha", nullptr, UnscaledSpanAddOpacity, 1, Pixel(9, 10, 20, 30),
     Pixel(255, 255, 255, 255), Pixel(9, 10, 20, 30)},
    {"linear burn at opacity 1 moves the source to white", nullptr, UnscaledSpanLinearBurnOpacity, 1,
     Pixel(9, 10, 20, 30), Pixel(0, 0, 0, 0), Pixel(9, 10, 20, 30)},
    {"dodge by white: 255 above 0, 0 stays", UnscaledSpanDodge, nullptr, 0, Pixel(0, 1, 0, 200),
     Pixel(0, 255, 255, 255), Pixel(0, 255, 0, 255)},
    {"dodge by black keeps the channel", UnscaledSpanDodge, nullptr, 0, Pixel(0, 1, 128, 255), Pixel(0, 0, 0, 0),
     Pixel(0, 1, 128, 255)},
    {"screen of black on black is 1, the alpha 255", UnscaledSpanScreen, nullptr, 0, Pixel(0, 0, 0, 0),
     Pixel(0, 0, 0, 0), Pixel(255, 1, 1, 1)},
    {"screen of white stays white", UnscaledSpanScreen, nullptr, 0, Pixel(0, 255, 255, 255), Pixel(0, 7, 99, 200),
     Pixel(255, 255, 255, 255)},
    {"darken of equal pixels returns the pixel", UnscaledSpanDarken, nullptr, 0, Pixel(1, 2, 3, 4),
     Pixel(1, 2, 3, 4), Pixel(1, 2, 3, 4)},
    {"lighten keeps the destination alpha", UnscaledSpanLightenKeepAlpha, nullptr, 0, Pixel(1, 2, 3, 4),
     Pixel(200, 1, 9, 4), Pixel(1, 2, 9, 4)},
    {"multiply by black is black", UnscaledSpanMultiplyMmx, nullptr, 0, Pixel(77, 200, 100, 50), Pixel(0, 0, 0, 0),
     Pixel(0, 0, 0, 0)},
};

TEST(ChannelBlendKernels, WorkedPixels) {
    for (const WorkedPixel& w : kWorked) {
        // The kernel writes over its destination, so it gets a copy and the constant row stays as
        // it was.
        uint32_t d = w.d;
        // Exactly one of the two pointers must be set in a row: `plain` is tried first, and with
        // both null the other branch would call through a null pointer.
        if (w.plain) w.plain(&d, &w.s, 1);
        else w.withOpacity(&d, &w.s, 1, w.opacity);
        EXPECT_EQ(d, w.expected) << w.what;
    }
}

}  // namespace
