#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Decimal numbers read and written the same way whatever the process's locale, so that
// a table means the same thing on every machine.

// Leading blanks, an optional sign and the digits that follow; 0 when there are none.
// Values beyond the 32-bit range stop at its ends.
int32_t ParseLeadingInt(std::string_view text);
// Leading blanks, an optional sign, digits with an optional fraction and exponent; 0 when
// there are none. Too large gives infinity, too small 0.
double ParseLeadingDouble(std::string_view text);
// Six decimals, as "%f" writes them in the C locale.
std::string FormatFixed6(double value);
