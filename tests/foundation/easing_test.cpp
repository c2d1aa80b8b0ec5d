/*
 * Checks the easing functions for int, byte and float against tables of known results. Each table
 * row gives a curve type, a duration, an elapsed time, the two end values and the expected result,
 * and one loop per table runs them. The remaining tests pin down the rules around the curves:
 * rounding towards zero, times before the start or past the end, and curve types that do not
 * exist. Exact comparison is the norm, so a change in the order or precision of the arithmetic
 * shows up as a failure.
 */
#include "foundation/easing.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct IntCase {
    int32_t type, duration, elapsed, start, end, expected;
};
struct ByteCase {
    int32_t type, duration, elapsed;
    uint8_t start, end, expected;
};
struct FloatCase {
    int32_t type, duration, elapsed;
    float start, end, expected;
};

// Expected values computed independently from the curve formulas with exact rational
// arithmetic and single-precision rounding at the marked places; a large end value
// shows every bit of the single-precision weight.
const IntCase kIntCases[] = {
    {0, 1000, 1, 0, 1000000000, 1000000},
    {0, 1000, 250, 0, 1000000000, 250000000},
    {0, 1000, 333, 0, 1000000000, 333000004},
    {0, 1000, 500, 0, 1000000000, 500000000},
    {0, 1000, 777, 0, 1000000000, 777000010},
    {0, 1000, 999, 0, 1000000000, 999000012},
    {1, 1000, 1, 0, 1000000000, 1999000},
    {1, 1000, 250, 0, 1000000000, 437500000},
    {1, 1000, 333, 0, 1000000000, 555110991},
    {1, 1000, 500, 0, 1000000000, 750000000},
    {1, 1000, 777, 0, 1000000000, 950271010},
    {1, 1000, 999, 0, 1000000000, 999998986},
    {2, 1000, 1, 0, 1000000000, 1570795},
    {2, 1000, 250, 0, 1000000000, 382683366},
    {2, 1000, 333, 0, 1000000000, 499546378},
    {2, 1000, 500, 0, 1000000000, 707106649},
    {2, 1000, 777, 0, 1000000000, 939273953},
    {2, 1000, 999, 0, 1000000000, 999998748},
    {3, 1000, 1, 0, 1000000000, 1251},
    {3, 1000, 250, 0, 1000000000, 76120436},
    {3, 1000, 333, 0, 1000000000, 133712828},
    {3, 1000, 500, 0, 1000000000, 292893111},
    {3, 1000, 777, 0, 1000000000, 656831800},
    {3, 1000, 999, 0, 1000000000, 998428881},
    {4, 1000, 1, 0, 1000000000, 2473},
    {4, 1000, 250, 0, 1000000000, 146446764},
    {4, 1000, 333, 0, 1000000000, 249546885},
    {4, 1000, 500, 0, 1000000000, 500000178},
    {4, 1000, 777, 0, 1000000000, 882235825},
    {4, 1000, 999, 0, 1000000000, 999997496},
    {2, 7, 3, -5000, 12345, 5814},
    {4, 60, 17, 800, -800, 503},
    {3, 33, 20, 2147483647, -2147483647, 343842559},
    {1, 3, 1, -100, 100, 11},
};

// Fractions are dropped, not rounded: half of 255 is 127.5 and gives 127. Falling values do the
// same, as 255 down to 0 at a weight of one half also gives 127.
const ByteCase kByteCases[] = {
    {0, 100, 50, 0, 255, 127},
    {2, 300, 100, 255, 0, 127},
    {4, 16, 5, 10, 250, 63},
    {3, 1000, 999, 0, 255, 254},
    {1, 9, 2, 200, 3, 122},
};

const FloatCase kFloatCases[] = {
    {0, 3, 1, 0.0f, 1.0f, 0x1.5555560000000p-2},
    {1, 100, 50, -2.5f, 7.25f, 0x1.3400000000000p+2},
    {2, 1000, 123, 1.0f, 0.0f, 0x1.9db11e0000000p-1},
    {3, 77, 50, 100.0f, -3.75f, 0x1.9465460000000p+5},
    {4, 500, 250, 0.0f, 1.0f, 0x1.0000060000000p-1},
    {4, 500, 1, 0.125f, 640.0f, 0x1.0ced5a0000000p-3},
};

// One row runs from 2147483647 to -2147483647, a distance that does not fit in 32 bits, so the
// difference must be formed in a wider type.
TEST(Easing, IntMatchesTheCurvesBitForBit) {
    for (const IntCase& c : kIntCases)
        EXPECT_EQ(EaseInt(c.type, c.duration, c.elapsed, c.start, c.end), c.expected)
            << "type " << c.type << " at " << c.elapsed << "/" << c.duration;
}

TEST(Easing, ByteTruncatesTowardsZero) {
    for (const ByteCase& c : kByteCases)
        EXPECT_EQ(EaseByte(c.type, c.duration, c.elapsed, c.start, c.end), c.expected)
            << "type " << c.type << " at " << c.elapsed << "/" << c.duration;
}

TEST(Easing, FloatRoundsToSinglePrecision) {
    for (const FloatCase& c : kFloatCases) {
        const float got = EaseFloat(c.type, c.duration, c.elapsed, c.start, c.end);
        // The bytes are compared because the expected values are hexadecimal literals that name
        // one exact float.
        EXPECT_EQ(std::memcmp(&got, &c.expected, sizeof got), 0)
            << "type " << c.type << " at " << c.elapsed << "/" << c.duration << ": " << got << " vs " << c.expected;
    }
}

// A third of the way to -10 is -3.33, which becomes -3; rounding down would give -4.
TEST(Easing, NegativeIntTruncatesTowardsZero) { EXPECT_EQ(EaseInt(kEaseLinear, 3, 1, 0, -10), -3); }

// Type 7 has no curve, yet it is in the list: these results are settled before the type matters. A
// negative time gives the start, and a time at or past the duration gives the end.
TEST(Easing, EndsAndOutOfRangeTimesSettleBeforeAnyCurve) {
    for (int32_t type : {0, 1, 2, 3, 4, 7}) {
        EXPECT_EQ(EaseInt(type, 100, 100, 5, 900), 900);
        EXPECT_EQ(EaseInt(type, 100, 250, 5, 900), 900);
        EXPECT_EQ(EaseInt(type, 100, -1, 5, 900), 5);
        EXPECT_EQ(EaseInt(type, 0, 0, 5, 900), 900);  // a zero duration is already over
        EXPECT_EQ(EaseInt(type, 100, 37, 42, 42), 42);
        EXPECT_EQ(EaseInt(type, 0, -3, 42, 42), 42);
        EXPECT_EQ(EaseFloat(type, 10, 10, 1.5f, -2.5f), -2.5f);
        EXPECT_EQ(EaseByte(type, 10, -1, 9, 200), 9);
    }
}

// With no curve to follow, the value jumps at the end: still 10 at 99 of 100, then 20 at 100.
TEST(Easing, UnknownTypeKeepsTheStartUntilTheEnd) {
    EXPECT_EQ(EaseInt(7, 100, 0, 10, 20), 10);
    EXPECT_EQ(EaseInt(7, 100, 99, 10, 20), 10);
    EXPECT_EQ(EaseInt(7, 100, 100, 10, 20), 20);
}

// The quadratic weight 1 - 0.5 * 0.5 is exactly 0.75 in a float. The sine weight lands just above
// one half, as the 250 of 500 row in the float table shows, so it gets a tolerance.
TEST(Easing, HalfTimeWeights) {
    EXPECT_EQ(EaseFloat(kEaseQuadOut, 100, 50, 0.0f, 1.0f), 0.75f);
    EXPECT_NEAR(EaseFloat(kEaseSineInOut, 100, 50, 0.0f, 1.0f), 0.5f, 1e-6f);
}

}  // namespace
