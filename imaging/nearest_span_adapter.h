#pragma once
#include <cstdint>

#include "imaging/pixel_kernel_table.h"

// Runs a row kernel over the nearest samples of a source row: gathers them in chunks on the
// stack, so each nearest span has exactly the per-pixel result of its row kernel.
namespace nearest_span {

inline constexpr int32_t kChunk = 256;

inline void Gather(uint32_t* out, int32_t count, const uint32_t* srcRow, int64_t& x, int64_t step) {
    for (int32_t i = 0; i < count; ++i, x += step) out[i] = srcRow[x >> 16];
}

// Kernel is a row kernel, with or without an opacity (then given last, as the kernel takes it).
template <auto Kernel, class... Opacity>
void Span(uint32_t* dst, int32_t count, const uint32_t* srcRow, int64_t x, int64_t step, Opacity... opacity) {
    uint32_t samples[kChunk];
    for (int32_t done = 0; done < count; done += kChunk) {
        const int32_t n = count - done < kChunk ? count - done : kChunk;
        Gather(samples, n, srcRow, x, step);
        Kernel(dst + done, samples, n, opacity...);
    }
}

}  // namespace nearest_span
