// Predicted rows from any layout and coded bytes: every form stays inside the row and the
// residual area, and the plain and vector forms decode the same pixels.
#include <cstdlib>

#include "fuzz_kernels.h"
#include "kernels/predicted_row_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnsureFuzzKernels();
    FuzzFields in(data, size);
    const int32_t width = int32_t(in.Take(1) % 80);
    const int32_t firstBlock = int8_t(in.Take(1));
    PredictedRowData layout;
    layout.blockCount = int32_t(in.Take(1) % 16);
    layout.blockStride = int8_t(in.Take(1));
    layout.oddBlockOffset = int8_t(in.Take(1));
    layout.flags = in.Take(1);
    layout.edge = in.Take(4);
    const std::vector<uint8_t> modes = in.TakeBytes(size_t(layout.blockCount));
    const std::vector<uint8_t> residuals = in.Rest();
    layout.modes = modes.data();
    layout.residuals = residuals.data();
    layout.residualSize = residuals.size();

    std::vector<uint32_t> prev(static_cast<size_t>(width));
    for (size_t x = 0; x < prev.size(); ++x) prev[x] = layout.edge * uint32_t(x + 1) + 0x01234567u;
    std::vector<uint32_t> plain(static_cast<size_t>(width), 0x5A5A5A5A), vector = plain;
    const bool plainWhole = DecodePredictedRowFrom(prev.data(), plain.data(), width, 0, layout);
    const bool vectorWhole = DecodePredictedRowMmx(prev.data(), vector.data(), width, layout);
    if (plainWhole != vectorWhole || plain != vector) std::abort();
    DecodePredictedRowFrom(prev.data(), plain.data(), width, firstBlock, layout);
    return 0;
}
