/*
 * Evaluates a curve as a weighted sum of nearby control values, repeating the end values beyond
 * either end.
 */
#include "director/stands/mv_bspline.h"

#include <algorithm>
#include <cmath>

namespace {

// The uniform cubic B-spline basis at distance f from a knot.
float Weight(float f) {
    if (f < 1.0f) return (3.0f * f * f * f - 6.0f * f * f + 4.0f) / 6.0f;
    if (f < 2.0f) return (2.0f - f) * (2.0f - f) * (2.0f - f) / 6.0f;
    return 0.0f;
}

}  // namespace

float mv_bspline::Evaluate(float p) const {
    const int n = int(values_.size());
    if (n == 0) return smallest_;
    // p = 0 gives u = -1 and p = 1 gives u = n; there every weighted knot clamps to one end value.
    const float u = float(n + 1) * p - 1.0f;
    const int k = int(std::floor(u));
    float sum = 0.0f;
    for (int i = k - 2; i <= k + 2; ++i)
        sum += Weight(std::fabs(u - float(i))) * values_[size_t(std::clamp(i, 0, n - 1))];
    return largest_ * sum + smallest_;
}
