// Every kernel form against its model: all destination and source channel pairs at the
// telling source alphas, all source and destination alpha pairs, every opacity, and random
// rows of every length up to 70 at four alignments between canaries.
#include "kernel_form_test.h"

#include <random>
#include <vector>

#include "kernel_models.h"
#include "tests/imaging/imaging_test_support.h"

namespace {

constexpr uint32_t kAlphas[] = {0, 1, 2, 63, 64, 127, 128, 129, 191, 254, 255};

void RunKernel(const KernelForm& form, uint32_t* d, const uint32_t* s, int32_t n, uint32_t opacity) {
    if (form.plain) form.plain(d, s, n);
    else form.withOpacity(d, s, n, opacity);
}

std::vector<uint32_t> Opacities(const KernelForm& form) {
    if (form.plain) return {255};
    return {1, 77, 128, 200, 254};
}

// Runs the kernel over dst and compares with the model; reports the first difference.
void ExpectModelResult(const KernelForm& form, std::vector<uint32_t>& dst, const std::vector<uint32_t>& src,
                       uint32_t opacity, const char* what) {
    const int32_t n = static_cast<int32_t>(dst.size());
    std::vector<uint32_t> expected = dst;
    const std::vector<uint32_t> before = dst;
    kernel_models::Model(form.entry)(expected.data(), src.data(), n, opacity, dst.data());
    RunKernel(form, dst.data(), src.data(), n, opacity);
    for (int32_t i = 0; i < n; ++i) {
        if (dst[i] == expected[i]) continue;
        ADD_FAILURE() << what << ", opacity " << opacity << ", pixel " << i << std::hex << ": d " << before[i] << " s "
                      << src[i] << " gives " << dst[i] << ", model " << expected[i];
        return;
    }
}

}  // namespace

void KernelFormTest::SetUp() {
    if (imaging_test::MissingAvx2(GetParam().entry)) GTEST_SKIP() << "no AVX2 on this processor";
}

std::string KernelFormName(const ::testing::TestParamInfo<KernelForm>& info) { return info.param.entry; }

void PrintTo(const KernelForm& form, std::ostream* os) { *os << form.entry; }

// Blue, green and red of each pixel carry three (destination, source) pairs, so a row of
// 21846 pixels holds all 65536; the destination alpha runs through 0-255 along the row.
TEST_P(KernelFormTest, EveryChannelPairMatchesTheModel) {
    constexpr int32_t kPixels = 21846;
    std::vector<uint32_t> src(kPixels), dst(kPixels);
    for (uint32_t opacity : Opacities(GetParam())) {
        for (uint32_t a : kAlphas) {
            for (int32_t i = 0; i < kPixels; ++i) {
                uint32_t d = uint32_t(i & 0xFF) << 24, s = a << 24;
                for (int c = 0; c < 3; ++c) {
                    const uint32_t pair = uint32_t(3 * i + c) & 0xFFFF;
                    d |= (pair >> 8) << (8 * c);
                    s |= (pair & 0xFF) << (8 * c);
                }
                dst[i] = d;
                src[i] = s;
            }
            ExpectModelResult(GetParam(), dst, src, opacity, "channel pairs");
        }
    }
}

// Source alpha i >> 8 over destination alpha i & 255 with random colours; the opacity
// kernels also at every opacity over every source alpha.
TEST_P(KernelFormTest, EveryWeightMatchesTheModel) {
    std::mt19937 random(7);
    std::vector<uint32_t> src(65536), dst(65536);
    for (uint32_t opacity : Opacities(GetParam())) {
        for (uint32_t i = 0; i < 65536; ++i) {
            src[i] = (i >> 8) << 24 | (random() & 0x00FFFFFFu);
            dst[i] = (i & 0xFF) << 24 | (random() & 0x00FFFFFFu);
        }
        ExpectModelResult(GetParam(), dst, src, opacity, "alpha pairs");
    }
    if (GetParam().plain) return;
    src.resize(256);
    dst.resize(256);
    for (uint32_t opacity = 1; opacity <= 254; ++opacity) {
        for (uint32_t i = 0; i < 256; ++i) {
            src[i] = i << 24 | (random() & 0x00FFFFFFu);
            dst[i] = random();
        }
        ExpectModelResult(GetParam(), dst, src, opacity, "opacity sweep");
    }
}

TEST_P(KernelFormTest, RandomRowsKeepTheirCanaries) {
    for (uint32_t opacity : Opacities(GetParam())) {
        imaging_test::CheckRandomRows(
            [&](uint32_t* d, const uint32_t* s, int32_t n) { RunKernel(GetParam(), d, s, n, opacity); },
            imaging_test::RowModel([&](uint32_t* e, const uint32_t* s, int32_t n, const uint32_t* dst) {
                kernel_models::Model(GetParam().entry)(e, s, n, opacity, dst);
            }),
            opacity);
    }
}

TEST_P(KernelFormTest, NonPositiveCountWritesNothing) {
    uint32_t d[2] = {0x12345678u, 0x9ABCDEF0u};
    const uint32_t s[2] = {0xFFFFFFFFu, 0x80808080u};
    RunKernel(GetParam(), d, s, 0, 100);
    RunKernel(GetParam(), d, s, -3, 100);
    EXPECT_EQ(d[0], 0x12345678u);
    EXPECT_EQ(d[1], 0x9ABCDEF0u);
}
