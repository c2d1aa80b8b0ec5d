/*
 * Finds a neighbouring cell by index arithmetic, treating n as the first index past a last row
 * that may be short.
 */
#include "scene/widgets/list_grid.h"

#include <algorithm>

int64_t ListGridNeighbour(int64_t i, ListDirection direction, bool wrap, int64_t m, int64_t n) {
    if (n <= 0 || m < 1 || i < 0 || i >= n) return i;
    switch (direction) {
        case ListDirection::kUp: {
            if (i >= m) return i - m;
            if (!wrap) return i;
            // With 10 items in 4 columns, index 1 goes to 8 + 1 = 9, while index 3 gives 11, past
            // the end, and drops back to 7.
            const int64_t j = n / m * m + i;  // the same column in the last row, or the row above it
            return j >= n ? j - m : j;
        }
        case ListDirection::kDown: {
            const int64_t j = std::min(i + m, n);
            if (j != n) return j;
            return wrap ? i % m : i;
        }
        case ListDirection::kLeft: {
            if (i % m != 0) return i - 1;
            if (!wrap) return i;
            // From index 8 of that grid, 11 is clamped to 10 and the result is 9, the last item.
            const int64_t j = std::min(i + m - 1, n);
            return j == n ? n - 1 : j;
        }
        case ListDirection::kRight: {
            if (i % m == m - 1) return wrap ? i - m + 1 : i;
            const int64_t j = std::min(i + 1, n);
            return j == n ? i : j;
        }
    }
    return i;
}
