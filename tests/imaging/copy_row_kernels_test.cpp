/*
 * Runs two row copies through the same checks: one takes the colour bits of the source, the other
 * its top alpha byte, and each must leave the remaining destination bits alone. The mask in each
 * table entry drives the expected value, so a new form needs only a new entry.
 */
#include "imaging/copy_row_kernels.h"

#include <gtest/gtest.h>

#include "imaging_test_support.h"

using namespace imaging_test;

namespace {

struct CopyForm {
    const char* name;
    RowKernel kernel;
    uint32_t sourceMask;
};

const CopyForm kCopyForms[] = {
    {"CopyKeepAlpha", UnscaledSpanCopyKeepAlpha, 0x00FFFFFFu},
    {"CopyAlpha", UnscaledSpanCopyAlpha, 0xFF000000u},
};

class CopyRowTest : public ::testing::TestWithParam<CopyForm> {};

TEST_P(CopyRowTest, RandomRowsKeepTheirCanaries) {
    const uint32_t mask = GetParam().sourceMask;
    CheckRandomRows(GetParam().kernel, [mask](uint32_t d, uint32_t s) { return (s & mask) | (d & ~mask); }, 5);
}

// Inside one row, shifted either way, the copy sees the row as it was before the call.
TEST_P(CopyRowTest, OverlappingRowsDoNotSmear) {
    const uint32_t mask = GetParam().sourceMask;
    // Twenty pixels from index 10, shifted by at most 3, write indexes 7 to 32, inside the row of
    // 40. Both signs matter, since a plain forward copy smears for positive shifts and a backward
    // one for negative.
    for (int shift : {-3, -1, 1, 3}) {
        std::vector<uint32_t> row(40);
        for (size_t i = 0; i < row.size(); ++i) row[i] = uint32_t(i) * 0x01010101u + 0x10000000u * (i % 7);
        const std::vector<uint32_t> before = row;
        GetParam().kernel(row.data() + 10 + shift, row.data() + 10, 20);
        for (int i = 0; i < 20; ++i)
            ASSERT_EQ(row[size_t(10 + shift + i)], (before[size_t(10 + i)] & mask) | (before[size_t(10 + shift + i)] & ~mask))
                << "shift " << shift << " pixel " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Both, CopyRowTest, ::testing::ValuesIn(kCopyForms),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
