#pragma once
#include <gtest/gtest.h>

#include <string>

#include "imaging/pixel_kernel_table.h"

// One row kernel under test and the entry name of its model (kernel_models.h). The checks
// of kernel_form_test.cpp run for every form a family test lists.
struct KernelForm {
    std::string entry;
    RowKernel plain = nullptr;             // set for the kernels without opacity
    RowKernelOpacity withOpacity = nullptr;  // set for the opacity kernels
};

class KernelFormTest : public ::testing::TestWithParam<KernelForm> {
protected:
    void SetUp() override;
};

std::string KernelFormName(const ::testing::TestParamInfo<KernelForm>& info);
void PrintTo(const KernelForm& form, std::ostream* os);
