/*
 * Runs the plain and AVX2 forms of the span gatherer over the same sources and compares both with
 * a model that locates each sample independently. A gatherer walks a line through the source in
 * fixed point, from (u, v) by (du, dv) per output pixel, and ORs a constant into what it reads.
 * The AVX2 form is called only when the processor flags allow it, and those flags are filled by
 * the kernel set-up in the fixture. The last test checks which form the kernel table selects.
 */
#include <gtest/gtest.h>

#include <vector>

#include "imaging/cpu_features.h"
#include "imaging/pixel_kernel_table.h"
#include "imaging/quad_gather.h"
#include "imaging/quad_rasteriser.h"

namespace {

// One whole source pixel in the gatherer's fixed-point positions.
constexpr int64_t kOne = int64_t(1) << kQuadFractionBits;

// The source pixel at each sample, each position worked out on its own.
std::vector<uint32_t> ModelGather(int32_t count, const std::vector<uint32_t>& src, int32_t pitch, int64_t u, int64_t v,
                                  int64_t du, int64_t dv, uint32_t set) {
    std::vector<uint32_t> out(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        // Each position is multiplied out from the start, so an error in the gatherer's stepping
        // cannot be repeated here. The division truncates towards zero, which picks the right
        // pixel only for positions that are not negative; the spans must stay inside the source.
        const int64_t x = (u + i * du) / kOne, y = (v + i * dv) / kOne;
        out[size_t(i)] = src[size_t(y * pitch + x)] | set;
    }
    return out;
}

// The row table of pixels laid out pitch apart.
std::vector<const uint32_t*> RowsOf(const std::vector<uint32_t>& pixels, int32_t pitch) {
    // The rows point into pixels, so that vector must outlive the table and must not be resized.
    std::vector<const uint32_t*> rows;
    for (size_t at = 0; at < pixels.size(); at += size_t(pitch)) rows.push_back(pixels.data() + at);
    return rows;
}

// The processor's features are known once the kernel set-up has run.
class QuadGatherTest : public ::testing::Test {
protected:
    void SetUp() override { SetupPixelKernels(); }
};

struct Span {
    const char* name;
    int32_t count;
    int64_t u, v, du, dv;
};

TEST_F(QuadGatherTest, EveryFormTakesTheSampleAtEachPosition) {
    // A source wider than the sampled area, so that the pitch differs from the width used.
    constexpr int32_t kPitch = 300, kRows = 200;
    std::vector<uint32_t> src(size_t(kPitch) * kRows);
    // Multiplying by an odd number modulo 2^32 gives every source pixel a different value, so a
    // sample from the wrong place shows up.
    for (size_t i = 0; i < src.size(); ++i) src[i] = uint32_t(i * 2654435761u);
    const std::vector<const uint32_t*> rows = RowsOf(src, kPitch);
    // The counts and steps cover short, block-plus-tail, reversed and empty spans. "One sample"
    // sits on the last fraction of the last pixel, (299, 199), where rounding up would leave the
    // source.
    const Span spans[] = {
        {"one row, whole steps", 40, 3 * kOne, 7 * kOne, kOne, 0},
        {"shrinking, fractions", 37, kOne / 3, 2 * kOne + 5, kOne * 5 / 3, 0},
        {"diagonal down", 150, 10 * kOne + 77, 0, kOne + 12345, kOne - 999},
        {"backwards and up", 123, 280 * kOne + kOne / 2, 190 * kOne, -(2 * kOne + 7), -(kOne + 3)},
        {"fewer than a block", 7, 5 * kOne, 5 * kOne, kOne, kOne},
        {"a block and a tail", 17, 0, 0, kOne / 2, kOne / 4},
        {"one sample", 1, 299 * kOne + kOne - 1, 199 * kOne + kOne - 1, 0, 0},
        {"nothing", 0, 0, 0, kOne, kOne},
    };
    struct Form {
        const char* name;
        QuadGather gather;
        bool available;
    };
    const Form forms[] = {{"plain", QuadGatherPlain, true},
                          {"avx2", QuadGatherAvx2, (KernelCpuFlags & kCpuAvx2) != 0}};
    for (const Form& form : forms) {
        if (!form.available) continue;
        for (const uint32_t set : {0u, 0xFF000000u})
            for (const Span& s : spans) {
                // The extra element is a guard: a write one past the span changes it, and for the
                // empty span it is the only element.
                std::vector<uint32_t> out(size_t(s.count) + 1, 0xDEADBEEFu);
                form.gather(out.data(), s.count, rows.data(), kPitch, s.u, s.v, s.du, s.dv, set);
                EXPECT_EQ(out.back(), 0xDEADBEEFu) << form.name << ", " << s.name << ": wrote past the span";
                out.pop_back();
                EXPECT_EQ(out, ModelGather(s.count, src, kPitch, s.u, s.v, s.du, s.dv, set)) << form.name << ", " << s.name;
            }
    }
}

TEST_F(QuadGatherTest, PositionsBeyondThirtyOneBitsStillReachTheirSamples) {
    // A tall narrow source whose lowest rows lie past 2^31 in fixed point: the wide form
    // cannot hold those positions in its lanes and must still give the same pixels.
    constexpr int32_t kPitch = 4, kRows = 4200;
    std::vector<uint32_t> src(size_t(kPitch) * kRows);
    for (size_t i = 0; i < src.size(); ++i) src[i] = uint32_t(i + 1);
    const std::vector<const uint32_t*> rows = RowsOf(src, kPitch);
    // The 20 samples take rows 4100, 4105 and so on up to 4195, inside the 4200 rows.
    const Span s{"down the column", 20, kOne, 4100 * kOne, 0, 5 * kOne};
    const std::vector<uint32_t> expected = ModelGather(s.count, src, kPitch, s.u, s.v, s.du, s.dv, 0);
    for (const QuadGather gather : {QuadGatherPlain, QuadGatherAvx2}) {
        if (gather == QuadGatherAvx2 && !(KernelCpuFlags & kCpuAvx2)) continue;
        std::vector<uint32_t> out(static_cast<size_t>(s.count));
        gather(out.data(), s.count, rows.data(), kPitch, s.u, s.v, s.du, s.dv, 0);
        EXPECT_EQ(out, expected);
    }
}

TEST_F(QuadGatherTest, TheTableHoldsTheWideFormOnlyWhereTheProcessorHasIt) {
    ForcePlainKernels(true);
    EXPECT_EQ(g_pixelKernels.quadGather, &QuadGatherPlain);
    // Lifting the force again also leaves the table in its normal state for tests that run later.
    ForcePlainKernels(false);
    EXPECT_EQ(g_pixelKernels.quadGather, KernelCpuFlags & kCpuAvx2 ? &QuadGatherAvx2 : &QuadGatherPlain);
}

}  // namespace
