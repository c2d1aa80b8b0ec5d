#pragma once
#include <cstdint>

// The cells that the configuration pages lay their rows out in.
struct ConfigGrid {
    int32_t columns = 0;
    int32_t rows = 0;
    int32_t columnWidth = 1;
    int32_t rowHeight = 1;
};
