#pragma once
#include <cstdint>

// The arithmetic of the flag commands on 32-bit signed flags. Sums, differences and
// products wrap; a zero divisor, and the one quotient that does not fit (the smallest
// value divided by -1), are errors that leave the flag as it was.
enum class FlagOp { Add, Sub, Mul, Div, Mod };
enum class FlagOpError { None, DivideByZero, Overflow };

struct FlagOpResult {
    int32_t value = 0;
    FlagOpError error = FlagOpError::None;
};

// Add, Sub, Div: flag op operand. Mul: operand × flag. Mod: operand modulo flag (the
// value is the dividend and the flag the divisor), the remainder taking the dividend's sign.
FlagOpResult ApplyFlagOp(FlagOp op, int32_t flag, int32_t operand);
