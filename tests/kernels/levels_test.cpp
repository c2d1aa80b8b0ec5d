// Levels tables: the build against its curve, the two apply kernels against their rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "kernels/levels_kernels.h"
#include "format_kernels_test_support.h"

namespace {

using namespace format_kernels_test;

// Three 256-entry planes in one block, blue first, so the table for colour lane c starts at 256 *
// c; PremultipliedModel relies on that order.
struct Tables {
    uint8_t bytes[768];
    const uint8_t* Blue() const { return bytes; }
    const uint8_t* Green() const { return bytes + 256; }
    const uint8_t* Red() const { return bytes + 512; }
};

Tables Build(const LevelsRecord& record) {
    Tables t;
    BuildLevelsTable(t.bytes, record);
    return t;
}

LevelsRecord Uniform(float gamma, int32_t low, int32_t high) {
    return {{gamma, low, high}, {gamma, low, high}, {gamma, low, high}};
}

// Clamping while v is still a double keeps the cast to int in range. With gamma 2 and levels 0 to
// 255, u = 64 gives 255 * sqrt(64 / 255) = 127.75, plus 0.5 is 128.25, so 128.
int CurveModel(double gamma, double low, double high, int u) {
    const double v = std::trunc((high - low) * std::pow(u / 255.0, 1.0 / gamma) + 0.5 + low);
    return int(std::clamp(v, 0.0, 255.0));
}

TEST(LevelsTableTest, FollowsTheCurvePerChannel) {
    // The record lists red, green, blue, the reverse of the table's planes. The model gets 0.45f,
    // not 0.45, so that both sides start from the same rounded gamma.
    const LevelsRecord record{{2.0f, 10, 240}, {0.45f, -40, 300}, {1.0f, 255, 0}};
    const Tables t = Build(record);
    for (int u = 0; u < 256; ++u) {
        EXPECT_EQ(t.Red()[u], CurveModel(2.0, 10, 240, u)) << u;
        EXPECT_EQ(t.Green()[u], CurveModel(0.45f, -40, 300, u)) << u;
        EXPECT_EQ(t.Blue()[u], 255 - u) << u;  // low 255, high 0 inverts
    }
    const Tables identity = Build(Uniform(1.0f, 0, 255));
    for (int u = 0; u < 256; ++u) EXPECT_EQ(identity.Green()[u], u);
    EXPECT_EQ(Build(Uniform(2.0f, 0, 255)).Green()[64], 128);
}

// A gamma that is no positive number gives the curve's limit instead of undefined
// conversions: low everywhere below 255, high at 255. Levels far outside 0-255 clamp.
TEST(LevelsTableTest, DegenerateGammasAndLevelsClamp) {
    // The expected values are written out because CurveModel does not reach the limit for all of
    // these: minus infinity makes 1 / gamma zero, and pow would then give 1, hence high, for every
    // u.
    for (const float gamma : {0.0f, -0.0f, -1.5f, -std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN()}) {
        const Tables t = Build(Uniform(gamma, 20, 200));
        for (int u = 0; u < 255; ++u) EXPECT_EQ(t.Red()[u], 20) << gamma << " " << u;
        EXPECT_EQ(t.Red()[255], 200) << gamma;
    }
    // high - low is 2^32 - 1 here, which does not fit in 32 bits.
    const Tables wide = Build(Uniform(1.0f, INT32_MIN, INT32_MAX));
    EXPECT_EQ(wide.Blue()[0], 0);
    EXPECT_EQ(wide.Blue()[255], 255);
}

class LevelsApplyTest : public ::testing::Test {
protected:
    // A curve that moves every entry, and in particular entry 255.
    const Tables tables_ = Build({{0.6f, 30, 230}, {1.7f, 5, 250}, {1.0f, 255, 40}});

    // Alpha 0 returns the whole pixel unchanged, colour included.
    uint32_t StraightModel(uint32_t p) const {
        if ((p >> 24) == 0) return p;
        return (p & 0xFF000000u) | uint32_t(tables_.Red()[Lane(p, 2)]) << 16 |
               uint32_t(tables_.Green()[Lane(p, 1)]) << 8 | tables_.Blue()[Lane(p, 0)];
    }

    // Divides colour by alpha through the reciprocal h, looks it up, and scales back by f, which
    // is alpha stretched towards 256. For e = 128 and x = 64, h is 512, the index 128 and f 129.
    // Colour above alpha has no valid index, so its excess x - e is added to the scaled entry 255.
    // f * 255 / 256 never exceeds e, so v stays within a byte and cannot spill into the next lane.
    uint32_t PremultipliedModel(uint32_t p) const {
        const uint32_t e = p >> 24;
        if (e == 255) return StraightModel(p);
        const uint32_t f = e + (e >> 7);
        // Alpha 0 must not reach the division; the cap takes effect for alphas 1 and 2, whose
        // quotients are 65536 and 32768.
        const uint32_t h = e == 0 ? 32767 : std::min(32767u, 65536 / e);
        uint32_t out = p & 0xFF000000u;
        for (int c = 0; c < 3; ++c) {
            const uint8_t* table = tables_.bytes + 256 * c;
            const uint32_t x = Lane(p, c);
            const uint32_t v = x > e ? x - e + f * table[255] / 256 : f * table[std::min(255u, x * h / 256)] / 256;
            out |= v << (8 * c);
        }
        return out;
    }

    // Random pixels with every alpha, opaque and transparent runs among them.
    static std::vector<uint32_t> Sample() {
        // The fixed seed gives the same pixels on every call, so each kernel and count starts from
        // equal input.
        std::vector<uint32_t> pixels = RandomPixels(4096, 77);
        for (size_t i = 0; i < 256; ++i) pixels[i] = (pixels[i] & 0x00FFFFFF) | uint32_t(i) << 24;
        for (size_t i = 256; i < 300; ++i) pixels[i] |= 0xFF000000u;
        for (size_t i = 300; i < 340; ++i) pixels[i] &= 0x00FFFFFF;
        pixels[340] = 0;
        return pixels;
    }
};

TEST_F(LevelsApplyTest, StraightAlphaSkipsTransparentPixels) {
    std::vector<uint32_t> pixels = Sample();
    const std::vector<uint32_t> before = pixels;
    ApplyLevelsTable(pixels.data(), int32_t(pixels.size()), tables_.bytes);
    for (size_t i = 0; i < pixels.size(); ++i) ASSERT_EQ(pixels[i], StraightModel(before[i])) << i;
}

TEST_F(LevelsApplyTest, PremultipliedFormsFollowTheRule) {
    for (auto kernel : {ApplyLevelsTablePremultiplied, ApplyLevelsTablePremultipliedMmx}) {
        for (const int32_t count : {-1, 0, 1, 3, 4, 5, 4096}) {
            std::vector<uint32_t> pixels = Sample();
            const std::vector<uint32_t> before = pixels;
            kernel(pixels.data(), count, tables_.bytes);
            for (size_t i = 0; i < pixels.size(); ++i) {
                // The comparison is signed so that count -1 expects every pixel untouched.
                const uint32_t expected = int32_t(i) < count ? PremultipliedModel(before[i]) : before[i];
                ASSERT_EQ(pixels[i], expected) << "count " << count << " pixel " << i;
            }
        }
    }
}

// Alpha 128 with colour 128 unpremultiplies to 255, not 256; alpha 0 keeps its colour.
TEST_F(LevelsApplyTest, EdgesOfThePremultipliedRule) {
    // For the first pixel 128 * 512 / 256 is 256; without the cap at 255 the blue lookup would
    // land on green's entry 0, which is 255 here.
    const Tables inverted = Build(Uniform(1.0f, 255, 0));
    uint32_t pixels[2] = {0x80808080, 0x00102030};
    ApplyLevelsTablePremultiplied(pixels, 2, inverted.bytes);
    EXPECT_EQ(pixels[0], 0x80000000u);  // entry 255 of the inverted table is 0
    EXPECT_EQ(pixels[1], 0x00102030u);
}

}  // namespace
