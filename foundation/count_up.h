#pragma once
#include <cstdint>
#include <limits>

// A count kept in a file, one higher: the smaller of value + 1 and most, computed without
// overflow, so a count that a file already holds at (or past) its largest stays there.
constexpr int32_t CountedUp(int32_t value, int32_t most = std::numeric_limits<int32_t>::max()) {
    return value < most ? value + 1 : most;
}
