#pragma once
#include <cstdint>

// The "plain" conversion of scenario numbers: leading white space, one optional sign and
// the digits up to the first other character; 0 when there are none. Values beyond 32
// bits wrap instead of being undefined.
int32_t PlainNumber(const char* text);
// True when the text starts with '+', '-' or a decimal digit.
bool StartsLikeNumber(const char* text);
// True when the text starts with such a number: white space, a sign and at least one
// digit, whatever follows.
bool LeadsWithNumber(const char* text);
