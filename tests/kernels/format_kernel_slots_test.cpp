// The format kernel families in the kernel table: every slot filled, the forms chosen by the
// feature word, the plain forms under the test switch.
#include <gtest/gtest.h>

#include "imaging/cpu_features.h"
#include "kernels/delta_plane_decoder.h"
#include "kernels/format_conversion_kernels.h"
#include "tests/imaging/imaging_test_support.h"
#include "kernels/levels_kernels.h"
#include "kernels/predicted_row_decoder.h"
#include "kernels/residual_run_decoder.h"
#include "kernels/ring_lzss_decoder.h"
#include "format_kernels_test_support.h"

namespace {

// Every slot of the three groups is a function pointer; none may stay empty.
template <class Slots>
bool AllFilled(const Slots& slots) {
    const auto* words = reinterpret_cast<const uintptr_t*>(&slots);
    for (size_t i = 0; i < sizeof(Slots) / sizeof(uintptr_t); ++i)
        if (words[i] == 0) return false;
    return true;
}

TEST(FormatKernelSlotsTest, FormsFollowTheFeatureWordAndTheSwitch) {
    const FormatKernelSlots& s = g_pixelKernels.formats;
    EXPECT_TRUE(AllFilled(s.conversions));
    EXPECT_TRUE(AllFilled(s.levels));
    EXPECT_TRUE(AllFilled(s.decoders));

    const bool vector = KernelCpuFlags & kCpuMmx;
    using imaging_test::VectorForm;
    EXPECT_EQ(s.conversions.bgrBytesToPixels,
              vector ? VectorForm(BgrBytesToPixelsMmx, BgrBytesToPixelsAvx2) : BgrBytesToPixels);
    EXPECT_EQ(s.conversions.pixelsToRgb565Dithered,
              vector ? VectorForm(PixelsToRgb565DitheredMmx, PixelsToRgb565DitheredAvx2) : PixelsToRgb565Dithered);
    EXPECT_EQ(s.conversions.pixelsToGrey, vector ? VectorForm(PixelsToGreyMmx, PixelsToGreyAvx2) : PixelsToGrey);
    EXPECT_EQ(s.conversions.greySpan, vector ? VectorForm(GreySpanMmx, GreySpanAvx2) : GreySpan);
    EXPECT_EQ(s.levels.applyLevelsTablePremultiplied,
              vector ? ApplyLevelsTablePremultipliedMmx : ApplyLevelsTablePremultiplied);
    EXPECT_EQ(s.decoders.decodePredictedRow, vector ? DecodePredictedRowMmx : DecodePredictedRow);
    EXPECT_EQ(s.decoders.decodeDeltaPlanesArgb, vector ? DecodeDeltaPlanesArgbMmx : DecodeDeltaPlanesArgb);
    // The second forms of the residual and LZSS decoders are chosen on every processor.
    EXPECT_EQ(s.decoders.decodeResidualRuns, DecodeResidualRunsScan);
    EXPECT_EQ(s.decoders.decodeLzssBlock, DecodeLzssBlockFast);

    ForcePlainKernels(true);
    EXPECT_EQ(s.conversions.bgrBytesToPixels, BgrBytesToPixels);
    EXPECT_EQ(s.decoders.decodePredictedRow, DecodePredictedRow);
    EXPECT_EQ(s.decoders.decodePredictedRowFrom, DecodePredictedRowFrom);
    EXPECT_EQ(s.decoders.decodeResidualRunsStrided, DecodeResidualRunsStrided);
    EXPECT_EQ(s.decoders.decodeLzssBlock, DecodeLzssBlock);
    EXPECT_TRUE(AllFilled(s.decoders));
    ForcePlainKernels(false);
    EXPECT_EQ(s.decoders.decodeLzssBlock, DecodeLzssBlockFast);
}

}  // namespace
