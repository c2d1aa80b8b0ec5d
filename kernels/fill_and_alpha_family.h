#pragma once
#include "imaging/pixel_kernel_table.h"

// Fills the slots of the row fills, alpha operations and row doubling
// (row_fill_kernels.h, alpha_kernels.h, row_doubling_kernels.h).
extern const KernelFamily kFillAndAlphaFamily;
