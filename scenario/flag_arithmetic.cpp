#include "scenario/flag_arithmetic.h"

#include <limits>

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Two's-complement wrap without signed overflow.
int32_t Wrap(uint32_t bits) { return static_cast<int32_t>(bits); }

}  // namespace

FlagOpResult ApplyFlagOp(FlagOp op, int32_t flag, int32_t operand) {
    const auto f = static_cast<uint32_t>(flag);
    const auto v = static_cast<uint32_t>(operand);
    switch (op) {
    case FlagOp::Add: return {Wrap(f + v)};
    case FlagOp::Sub: return {Wrap(f - v)};
    case FlagOp::Mul: return {Wrap(v * f)};
    case FlagOp::Div:
        if (operand == 0) return {flag, FlagOpError::DivideByZero};
        if (flag == kMin && operand == -1) return {flag, FlagOpError::Overflow};
        return {flag / operand};
    case FlagOp::Mod:
        if (flag == 0) return {flag, FlagOpError::DivideByZero};
        // The remainder of the smallest value by -1 is 0, though the division would trap.
        if (flag == -1) return {0};
        return {operand % flag};
    }
    return {flag};
}
