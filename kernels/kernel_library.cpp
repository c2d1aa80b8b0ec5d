#include "kernels/kernel_library.h"

#include "imaging/pixel_kernel_table.h"
#include "kernels/affine_spans.h"
#include "kernels/coverage_spans.h"
#include "kernels/fill_and_alpha_family.h"
#include "kernels/scaled_spans.h"
#include "kernels/transition_spans.h"

void RegisterAdditionalKernels() {
    RegisterKernelFamily(kScaledSpanFamily);
    RegisterKernelFamily(kAffineSpanFamily);
    RegisterKernelFamily(kTransitionSpanFamily);
    RegisterKernelFamily(kCoverageSpanFamily);
    RegisterKernelFamily(kFillAndAlphaFamily);
}
