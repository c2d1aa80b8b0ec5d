#pragma once
#include "tools/demo/figure.h"

// The characters of the story as the figures draw them.
namespace cast {
inline constexpr figure::Character kMio = {0xFFF8E0CE, 0xFF26303E, 0xFF3A7AA8, figure::Hair::kLong, false};
inline constexpr figure::Character kSara = {0xFFF6DCC4, 0xFF8A5A3A, 0xFF9A6A2A, figure::Hair::kBob, false};
inline constexpr figure::Character kGenzo = {0xFFE8C8AE, 0xFFB8B8B0, 0xFF3A3A3A, figure::Hair::kCap, true};
}  // namespace cast
