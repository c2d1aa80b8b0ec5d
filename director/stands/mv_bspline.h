#pragma once
#include <vector>

// A curve through time for one coordinate of a move.
class mv_base {
public:
    virtual ~mv_base() = default;
    // The value at p in [0, 1].
    virtual float Evaluate(float p) const = 0;
};

// A uniform cubic B-spline over control values (kept by reference, so they must outlive
// the curve), scaled by largest and shifted by smallest; for values normalised to [0, 1]
// with largest 1 and smallest 0 it runs from the first value at 0 to the last at 1.
class mv_bspline : public mv_base {
public:
    mv_bspline(const std::vector<float>& values, float largest, float smallest)
        : values_(values), largest_(largest), smallest_(smallest) {}
    float Evaluate(float p) const override;

private:
    const std::vector<float>& values_;
    float largest_;
    float smallest_;
};
