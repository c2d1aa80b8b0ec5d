#include "kernels/kernel_library.h"

#include "imaging/pixel_kernel_table.h"

void RegisterAdditionalKernels() {
}
