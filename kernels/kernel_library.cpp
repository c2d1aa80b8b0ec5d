/*
 * Gathers the kernel families declared in the included headers and passes them one by one to the
 * imaging table's registration. A family pairs a step that fills its slots with an optional one
 * that takes the CPU flags and may put faster forms in their place. No kernel runs here.
 */
#include "kernels/kernel_library.h"

#include "imaging/pixel_kernel_table.h"
#include "kernels/affine_spans.h"
#include "kernels/channel_blend_kernels.h"
#include "kernels/compositing_kernels.h"
#include "kernels/coverage_spans.h"
#include "kernels/delta_plane_decoder.h"
#include "kernels/fill_and_alpha_family.h"
#include "kernels/format_conversion_kernels.h"
#include "kernels/levels_kernels.h"
#include "kernels/predicted_row_decoder.h"
#include "kernels/residual_run_decoder.h"
#include "kernels/ring_lzss_decoder.h"
#include "kernels/row_move_kernels.h"
#include "kernels/scaled_spans.h"
#include "kernels/transition_spans.h"
#include "kernels/weighted_blend_kernels.h"

void RegisterAdditionalKernels() {
    RegisterKernelFamily({FillCompositingKernels, OverrideCompositingKernels});
    RegisterKernelFamily({FillChannelBlendKernels, OverrideChannelBlendKernels});
    RegisterKernelFamily({FillWeightedBlendKernels, OverrideWeightedBlendKernels});
    RegisterKernelFamily({FillFormatConversionKernels, OverrideFormatConversionKernels});
    // Row moves have no second step, so nothing replaces by CPU flags what the fill step installs.
    RegisterKernelFamily({FillRowMoveKernels, nullptr});
    RegisterKernelFamily({FillLevelsKernels, OverrideLevelsKernels});
    RegisterKernelFamily({FillPredictedRowKernels, OverridePredictedRowKernels});
    RegisterKernelFamily({FillResidualRunKernels, OverrideResidualRunKernels});
    RegisterKernelFamily({FillDeltaPlaneKernels, OverrideDeltaPlaneKernels});
    RegisterKernelFamily({FillRingLzssKernels, OverrideRingLzssKernels});
    // From here on the families are ready-made constants, their steps paired in their own headers.
    RegisterKernelFamily(kScaledSpanFamily);
    RegisterKernelFamily(kAffineSpanFamily);
    RegisterKernelFamily(kTransitionSpanFamily);
    RegisterKernelFamily(kCoverageSpanFamily);
    RegisterKernelFamily(kFillAndAlphaFamily);
}
