#pragma once
#include <cstdint>
#include <string>

// A decimal number at the start of a script field, 0 when there is none; values beyond
// 32 bits are clamped instead of overflowing.
int32_t DecimalField(const std::string& field);
