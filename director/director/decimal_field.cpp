/*
 * Reads the leading number with strtol, so "12,5" gives 12 and "abc" gives 0.
 */
#include "director/director/decimal_field.h"

#include <algorithm>
#include <cstdlib>

int32_t DecimalField(const std::string& field) {
    const long value = std::strtol(field.c_str(), nullptr, 10);
    return static_cast<int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}
