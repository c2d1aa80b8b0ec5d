/*
 * Rebuilds a row of pixels from residuals, one pixel at a time. DecodeBlocks checks each block and
 * hands it to PlainForm, which adds the transformed residual to a median or average prediction.
 * Each rebuilt pixel becomes the left neighbour of the next, so the order cannot change.
 * DecodePredictedRow calls through the kernel table, so the From slot must be filled before it is
 * used.
 */
#include "kernels/predicted_row_decoder.h"

#include "imaging/cpu_features.h"
#include "kernels/predicted_row_blocks.h"

namespace {

// Lane-wise (a + b) modulo 256 in each byte of the word.
inline uint32_t AddLanes(uint32_t a, uint32_t b) {
    // The low seven bits are summed so that no carry leaves a byte, and the XOR then adds the top
    // bits: 0xFF + 0x02 gives 0x81, then 0x01.
    return ((a & 0x7F7F7F7Fu) + (b & 0x7F7F7F7Fu)) ^ ((a ^ b) & 0x80808080u);
}

// Lane-wise (a + b + 1) / 2.
inline uint32_t AverageLanes(uint32_t a, uint32_t b) { return (a | b) - (((a ^ b) >> 1) & 0x7F7F7F7Fu); }

uint32_t Transform(const uint8_t* residual, const predicted_row::ColourTransform& transform) {
    uint8_t lane[4] = {residual[0], residual[1], residual[2], residual[3]};
    // Order matters, as later additions read earlier results: transform 4 turns B, G, R = 1, 2, 3
    // into 4, 6, 9.
    for (int i = 0; i < transform.count; ++i) lane[transform.adds[i].target] += lane[transform.adds[i].source];
    return uint32_t(lane[0]) | uint32_t(lane[1]) << 8 | uint32_t(lane[2]) << 16 | uint32_t(lane[3]) << 24;
}

struct PlainForm {
    static void Decode(const predicted_row::Block& block, uint32_t& left, uint32_t& upLeft) {
        const predicted_row::ColourTransform& transform = predicted_row::kColourTransforms[block.mode >> 1];
        const bool average = block.mode & 1;
        const uint8_t* residual = block.residual;
        for (int32_t i = 0; i < block.n; ++i, residual += block.step) {
            const uint32_t up = block.up[i];
            const uint32_t prediction = average ? AverageLanes(left, up) : PredictMedianPacked(up, left, upLeft);
            // The prediction must be taken before left and upLeft move on; both are references and
            // so carry into the next block.
            block.out[i] = left = AddLanes(Transform(residual, transform), prediction);
            upLeft = up;
        }
    }
};

}  // namespace

uint32_t PredictMedianPacked(uint32_t up, uint32_t left, uint32_t upLeft) {
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = int(up >> shift) & 0xFF, b = int(left >> shift) & 0xFF, c = int(upLeft >> shift) & 0xFF;
        const int low = a < b ? a : b, high = a < b ? b : a;
        // The last case lies strictly between low and high, so it fits its byte: a = 10, b = 20, c
        // = 15 gives 15.
        const int v = c >= high ? low : (c <= low ? high : a + b - c);
        result |= uint32_t(v) << shift;
    }
    return result;
}

bool DecodePredictedRow(const uint32_t* prevRow, uint32_t* outRow, int32_t width, const PredictedRowData& data) {
    return g_pixelKernels.formats.decoders.decodePredictedRowFrom(prevRow, outRow, width, 0, data);
}

bool DecodePredictedRowFrom(const uint32_t* prevRow, uint32_t* outRow, int32_t width, int32_t firstBlock,
                            const PredictedRowData& data) {
    return predicted_row::DecodeBlocks<PlainForm>(prevRow, outRow, width, firstBlock, data);
}

void FillPredictedRowKernels(PixelKernelTable& table) {
    table.formats.decoders.decodePredictedRow = DecodePredictedRow;
    table.formats.decoders.decodePredictedRowFrom = DecodePredictedRowFrom;
}

void OverridePredictedRowKernels(PixelKernelTable& table, uint32_t cpuFlags) {
    // Only the row entry is replaced; the From slot keeps its form.
    if (cpuFlags & kCpuMmx) table.formats.decoders.decodePredictedRow = DecodePredictedRowMmx;
}
