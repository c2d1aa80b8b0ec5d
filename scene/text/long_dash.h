#pragma once
#include <cstdint>

// "――" in scenario text becomes one private code, which has no character in Shift-JIS: a
// font draws the picture registered for it, or else its horizontal bar ("―") across two
// cells as one line.
inline constexpr uint32_t kLongDashCode = 0x9887;
inline constexpr uint32_t kHorizontalBarCode = 0x815C;
