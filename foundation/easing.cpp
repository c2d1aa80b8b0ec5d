#include "foundation/easing.h"

#include <cmath>

namespace {

// The engine's own value of pi, six decimals; the curves depend on it bit for bit.
constexpr double kPi = 3.141592;

// The double-precision functions, whatever the argument's type.
double Sin(double x) { return std::sin(x); }
double Cos(double x) { return std::cos(x); }

// The curve's weight at elapsed time t of duration d (0 <= t < d). Unmarked arithmetic is
// extended precision; the casts to float round exactly where the original rounded. An
// unknown type has weight 0, which keeps the start value.
float Weight(int32_t type, int32_t d, int32_t t) {
    const long double ratio = static_cast<long double>(t) / d;
    switch (type) {
        case kEaseLinear: return static_cast<float>(ratio);
        case kEaseQuadOut: {
            const long double tf = static_cast<float>(t), df = static_cast<float>(d);
            return static_cast<float>(1.0L - (tf - df) * (tf - df) / (df * df));
        }
        case kEaseSineOut: return static_cast<float>(Sin(static_cast<float>(ratio * kPi * 0.5L)));
        case kEaseSineIn: return static_cast<float>(1.0L - static_cast<float>(Cos(static_cast<float>(ratio * kPi * 0.5L))));
        case kEaseSineInOut:
            return static_cast<float>((static_cast<float>(Cos(static_cast<float>(kPi - ratio * kPi))) + 1.0L) * 0.5L);
        default: return 0.0f;
    }
}

// start * (1 - p) + end * p, formed in extended precision. Equal ends, an elapsed time at
// or past the duration and a negative one settle the value before any curve is asked.
long double Ease(int32_t type, int32_t duration, int32_t elapsed, long double start, long double end) {
    if (start == end) return start;
    if (elapsed >= duration) return end;
    if (elapsed < 0) return start;
    const long double p = Weight(type, duration, elapsed);
    return start * (1.0L - p) + end * p;
}

}  // namespace

uint8_t EaseByte(int32_t type, int32_t duration, int32_t elapsed, uint8_t start, uint8_t end) {
    return static_cast<uint8_t>(static_cast<int32_t>(Ease(type, duration, elapsed, start, end)));
}

int32_t EaseInt(int32_t type, int32_t duration, int32_t elapsed, int32_t start, int32_t end) {
    return static_cast<int32_t>(Ease(type, duration, elapsed, start, end));
}

float EaseFloat(int32_t type, int32_t duration, int32_t elapsed, float start, float end) {
    return static_cast<float>(Ease(type, duration, elapsed, start, end));
}
