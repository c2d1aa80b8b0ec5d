/*
 * Swaps two rows, or mirrors one in place, by byte or by 32-bit pixel, and puts these routines
 * into the table's format conversion slots.
 */
#include "kernels/row_move_kernels.h"

#include <algorithm>
#include <cstring>

void SwapBytes(uint8_t* a, uint8_t* b, int32_t size) {
    uint8_t chunk[256];
    for (int32_t done = 0; done < size;) {
        // The last chunk may be short: 600 bytes go as 256, 256 and 88. The rows must not overlap,
        // as memcpy requires.
        const size_t n = size_t(std::min<int32_t>(size - done, int32_t(sizeof chunk)));
        std::memcpy(chunk, a + done, n);
        std::memcpy(a + done, b + done, n);
        std::memcpy(b + done, chunk, n);
        done += int32_t(n);
    }
}

void SwapPixels(uint32_t* a, uint32_t* b, int32_t count) {
    // A negative count would give a range whose end lies before its start.
    if (count > 0) std::swap_ranges(a, a + count, b);
}

void ReverseBytes(uint8_t* bytes, int32_t count) {
    if (count > 0) std::reverse(bytes, bytes + count);
}

void ReversePixels(uint32_t* pixels, int32_t count) {
    if (count > 0) std::reverse(pixels, pixels + count);
}

void FillRowMoveKernels(PixelKernelTable& table) {
    FormatConversionSlots& s = table.formats.conversions;
    s.swapBytes = SwapBytes;
    s.swapPixels = SwapPixels;
    s.reverseBytes = ReverseBytes;
    s.reversePixels = ReversePixels;
}
