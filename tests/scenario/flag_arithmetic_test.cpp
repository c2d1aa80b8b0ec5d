/*
 * Runs each arithmetic operation on a flag through ApplyFlagOp and checks both the value and the
 * error it gives back. One table holds the cases, and the failure message names the operation and
 * its two inputs, so a failing row can be found.
 */
#include "scenario/flag_arithmetic.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The limits show the wrapping: kMax + 1 must give kMin, and 65536 * 65536 = 2^32 keeps only its
// low 32 bits, 0.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(FlagArithmetic, ComputesWrapsAndRefuses) {
    const struct {
        FlagOp op;
        int32_t flag;
        int32_t operand;
        // In the three error rows this equals the flag as it was: 9 / 0 expects 9 again.
        int32_t value;
        FlagOpError error;
    } cases[] = {
        {FlagOp::Add, 5, 3, 8, FlagOpError::None},
        {FlagOp::Add, kMax, 1, kMin, FlagOpError::None},
        {FlagOp::Sub, kMin, 1, kMax, FlagOpError::None},
        {FlagOp::Mul, 65536, 65536, 0, FlagOpError::None},
        {FlagOp::Mul, -3, 4, -12, FlagOpError::None},
        {FlagOp::Div, 7, 2, 3, FlagOpError::None},
        {FlagOp::Div, -7, 2, -3, FlagOpError::None},
        {FlagOp::Div, 9, 0, 9, FlagOpError::DivideByZero},
        {FlagOp::Div, kMin, -1, kMin, FlagOpError::Overflow},
        // The value is the dividend, the flag the divisor.
        {FlagOp::Mod, 3, 7, 1, FlagOpError::None},
        {FlagOp::Mod, 10, 7, 7, FlagOpError::None},
        {FlagOp::Mod, 3, -7, -1, FlagOpError::None},
        {FlagOp::Mod, 0, 7, 0, FlagOpError::DivideByZero},
        {FlagOp::Mod, -1, kMin, 0, FlagOpError::None},
    };
    for (const auto& c : cases) {
        const FlagOpResult result = ApplyFlagOp(c.op, c.flag, c.operand);
        EXPECT_EQ(result.error, c.error) << int(c.op) << " " << c.flag << " " << c.operand;
        EXPECT_EQ(result.value, c.value) << int(c.op) << " " << c.flag << " " << c.operand;
    }
}

}  // namespace
