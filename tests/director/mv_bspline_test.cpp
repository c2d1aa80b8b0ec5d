/*
 * Checks a spline through its end values, its middle and its scaling.
 */
#include "director/stands/mv_bspline.h"

#include <gtest/gtest.h>

namespace {

TEST(MvBsplineTest, TheCurveRunsFromTheFirstToTheLastValueAndIsScaledAndShifted) {
    const std::vector<float> values = {0.0f, 1.0f, 0.25f};
    const mv_bspline unit(values, 1.0f, 0.0f);
    // In the middle the three values weigh 1, 4 and 1: (0 + 4 + 0.25) / 6 = 17/24.
    const struct {
        float p;
        float value;
    } cases[] = {{0.0f, 0.0f}, {1.0f, 0.25f}, {0.5f, 17.0f / 24.0f}};
    for (const auto& c : cases) EXPECT_NEAR(unit.Evaluate(c.p), c.value, 1e-5f) << c.p;
    const mv_bspline scaled(values, 200.0f, -100.0f);
    // 0.25 * 200 - 100 = -50.
    EXPECT_NEAR(scaled.Evaluate(1.0f), -50.0f, 1e-3f);
    const std::vector<float> one = {0.5f};
    EXPECT_NEAR(mv_bspline(one, 1.0f, 0.0f).Evaluate(0.3f), 0.5f, 1e-5f);
}

}  // namespace
