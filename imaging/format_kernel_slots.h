#pragma once
#include <cstddef>
#include <cstdint>

// Slots of the format kernels (filled by the kernel library): conversions between 32-bit
// pixels and other pixel forms, row moves, levels tables, and the row and block decoders of
// lossless pictures. Counts are in output units (pixels, bytes or 16-bit words); a count of
// 0 or less writes nothing. Dithered conversions take the position of the row's first pixel,
// whose low two bits choose the cell of the 4 × 4 dither matrix.
//
// The decoders read outside data: each is told the size of what it reads and the limit of
// what it writes, never goes past either, and reports whether the data decoded whole.

using PixelsFromBytes = void (*)(uint32_t* out, const uint8_t* in, int32_t count);
using PixelsFromWords = void (*)(uint32_t* out, const uint16_t* in, int32_t count);
using PixelsFromPixels = void (*)(uint32_t* out, const uint32_t* in, int32_t count);
using BytesFromPixels = void (*)(uint8_t* out, const uint32_t* in, int32_t count);
using BytesFromBytes = void (*)(uint8_t* out, const uint8_t* in, int32_t count);
using BytesFromWords = void (*)(uint8_t* out, const uint16_t* in, int32_t count);
using PixelsInPlace = void (*)(uint32_t* pixels, int32_t count);
using BytesInPlace = void (*)(uint8_t* bytes, int32_t count);
using DitheredWordsFromPixels = void (*)(uint16_t* out, const uint32_t* in, int32_t count, int32_t x, int32_t y);
using DitheredBytesFromPixels = void (*)(uint8_t* out, const uint32_t* in, int32_t count, int32_t x, int32_t y);
// Indexed input through a palette: byte palettes have 4-byte entries of which byte 0 counts.
using BytesThroughPalette = void (*)(uint8_t* out, const uint8_t* in, int32_t count, const uint8_t* palette);
using PixelsThroughPalette = void (*)(uint32_t* out, const uint8_t* in, int32_t count, const uint32_t* palette);

struct FormatConversionSlots {
    PixelsFromBytes bgrBytesToPixels = nullptr;     // blue, green, red bytes; alpha 255
    PixelsFromWords rgb555ToPixels = nullptr;       // 5-bit x widened to (x << 3) | (x >> 2)
    PixelsFromBytes greyBytesToPixels = nullptr;
    PixelsFromPixels copyPixels = nullptr;
    PixelsFromPixels copyPixelsOpaque = nullptr;
    PixelsFromPixels copyPixelsUnpremultiplied = nullptr;
    BytesFromPixels pixelsToGrey = nullptr;         // (54 R + 183 G + 19 B) >> 8
    BytesFromBytes bgrBytesToGrey = nullptr;
    BytesFromWords rgb555ToGrey = nullptr;
    PixelsInPlace greySpan = nullptr;               // colour made grey, alpha kept
    DitheredWordsFromPixels pixelsToRgb565Dithered = nullptr;
    DitheredWordsFromPixels pixelsToRgb555Dithered = nullptr;
    DitheredBytesFromPixels pixelsToCubeIndexDithered = nullptr;  // index into CubePalette
    BytesFromBytes expandBits = nullptr;            // most significant bit first
    BytesThroughPalette expandBitsToBytePair = nullptr;
    PixelsThroughPalette expandBitsToPixelPair = nullptr;
    BytesFromBytes expandNibbles = nullptr;         // high nibble first
    BytesThroughPalette expandNibblesPalette8 = nullptr;
    PixelsThroughPalette expandNibblesPalette32 = nullptr;
    BytesThroughPalette mapBytesPalette8 = nullptr;
    PixelsThroughPalette mapBytesPalette32 = nullptr;
    void (*swapBytes)(uint8_t* a, uint8_t* b, int32_t size) = nullptr;
    void (*swapPixels)(uint32_t* a, uint32_t* b, int32_t count) = nullptr;
    BytesInPlace reverseBytes = nullptr;
    PixelsInPlace reversePixels = nullptr;
};

// Output levels and gamma of one channel.
struct LevelsChannel {
    float gamma = 1.0f;
    int32_t low = 0;
    int32_t high = 255;
};
struct LevelsRecord {
    LevelsChannel red, green, blue;
};

// Channel tables: 768 bytes, blue at 0-255, green at 256-511, red at 512-767.
struct LevelsSlots {
    void (*buildLevelsTable)(uint8_t* tables, const LevelsRecord& record) = nullptr;
    // Straight alpha: pixels of alpha 0 stay. Premultiplied: each colour is unpremultiplied,
    // looked up and premultiplied again.
    void (*applyLevelsTable)(uint32_t* pixels, int32_t count, const uint8_t* tables) = nullptr;
    void (*applyLevelsTablePremultiplied)(uint32_t* pixels, int32_t count, const uint8_t* tables) = nullptr;
};

// The coded form of one predicted row: a mode byte for each block of eight pixels and four
// residual bytes for each pixel. Block k's residuals start k × blockStride pixels into the
// residual area, odd blocks a further n × oddBlockOffset pixels (n the block's pixel count);
// flags bit 0 set puts them in pixel order, clear in reverse order.
struct PredictedRowData {
    const uint8_t* modes = nullptr;
    int32_t blockCount = 0;              // mode bytes; blocks past the row's width are ignored
    const uint8_t* residuals = nullptr;
    size_t residualSize = 0;             // bytes
    int32_t blockStride = 0;             // pixels
    int32_t oddBlockOffset = 0;
    uint32_t flags = 0;
    uint32_t edge = 0;                   // left and upper-left neighbour of the row's first pixel
};

// Byte planes of a delta-coded row: blue and red as differences from green; alpha only for
// the alpha form.
struct DeltaPlanes {
    const uint8_t* blue = nullptr;
    const uint8_t* green = nullptr;
    const uint8_t* red = nullptr;
    const uint8_t* alpha = nullptr;
};

struct LzssBlockResult {
    uint32_t ringPosition = 0;  // where the next block goes on
    size_t written = 0;         // bytes put out
    bool complete = false;      // the whole block decoded within the output limit
};

struct BlockDecoderSlots {
    // Rebuild width pixels of outRow (prevRow is the row above, also width pixels). The From
    // form starts at firstBlock, taking its neighbours from the pixels already decoded. False
    // when a block's mode is above 31 or its residuals lie outside the residual area: that
    // block and the later ones stay unwritten.
    bool (*decodePredictedRow)(const uint32_t* prevRow, uint32_t* outRow, int32_t width,
                               const PredictedRowData& data) = nullptr;
    bool (*decodePredictedRowFrom)(const uint32_t* prevRow, uint32_t* outRow, int32_t width, int32_t firstBlock,
                                   const PredictedRowData& data) = nullptr;
    // count residual values from a run-length and Rice coded stream, as 32-bit words or as
    // bytes four apart (one channel of interleaved pixels). False when the stream is corrupt
    // or ends too soon; the values before that point are written.
    bool (*decodeResidualRuns)(uint32_t* out, int32_t count, const uint8_t* stream, size_t streamSize) = nullptr;
    bool (*decodeResidualRunsStrided)(uint8_t* out, int32_t count, const uint8_t* stream,
                                      size_t streamSize) = nullptr;
    // count pixels from the reference row (normally the row above) and the delta planes; the
    // colour form sets alpha to 255.
    void (*decodeDeltaPlanesRgb)(uint32_t* out, const uint32_t* reference, const DeltaPlanes& planes,
                                 int32_t count) = nullptr;
    void (*decodeDeltaPlanesArgb)(uint32_t* out, const uint32_t* reference, const DeltaPlanes& planes,
                                  int32_t count) = nullptr;
    // One block of LZSS data through the caller's 4096-byte ring, from ringPosition on.
    LzssBlockResult (*decodeLzssBlock)(uint8_t* out, size_t outLimit, const uint8_t* block, size_t blockSize,
                                       uint8_t* ring, uint32_t ringPosition) = nullptr;
};

struct FormatKernelSlots {
    FormatConversionSlots conversions;
    LevelsSlots levels;
    BlockDecoderSlots decoders;
};
