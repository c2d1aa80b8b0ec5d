#include "kernels/kernel_library.h"

#include "imaging/pixel_kernel_table.h"
#include "kernels/channel_blend_kernels.h"
#include "kernels/compositing_kernels.h"
#include "kernels/weighted_blend_kernels.h"

void RegisterAdditionalKernels() {
    RegisterKernelFamily({FillCompositingKernels, OverrideCompositingKernels});
    RegisterKernelFamily({FillChannelBlendKernels, OverrideChannelBlendKernels});
    RegisterKernelFamily({FillWeightedBlendKernels, OverrideWeightedBlendKernels});
}
