// Every kernel test runs with the lookup tables built and this library's families in the
// kernel table, whichever test runs first (ctest runs each test in a process of its own).
#include <gtest/gtest.h>

#include "imaging/pixel_kernel_table.h"
#include "kernels/kernel_library.h"

namespace {

class KernelSetUp : public ::testing::Environment {
public:
    void SetUp() override {
        SetupPixelKernels();
        RegisterAdditionalKernels();
    }
};

const auto* const kSetUp = ::testing::AddGlobalTestEnvironment(new KernelSetUp);

}  // namespace
