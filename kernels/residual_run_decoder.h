#pragma once
#include <cstddef>
#include <cstdint>

#include "imaging/pixel_kernel_table.h"

// The run-length and adaptive Rice decoder of one plane of residual values. The stream is
// read least significant bit first. Bit 0 says whether the first run is of zeros (0) or of
// values (1); runs then alternate, each led by its length in an Elias-gamma code (z zero
// bits, a 1, then z bits v: length 2^z + v). Each value of a value run is a Rice code:
// a quotient q (the zero bits before the next 1 bit within the 32-bit word at the current
// byte; when that word holds no further 1 bit, q is the byte after it and reading goes on
// after that byte), then k remainder bits, k = RiceParameterTable[a][i] (DecoderRunTables);
// t = q × 2^k + r gives the value (t >> 1) + 1 for odd t and its negation for even t, and
// a += t >> 1, with a halved after every four values.
//
// What a stream may hold is bounded: run lengths of at most 24 value bits, runs that end
// within count, values of magnitude at most 128 (t ≤ 255, which keeps a below 1024), and
// nothing past the stream's size. Anything else is corrupt: decoding stops there and
// reports false.
bool DecodeResidualRuns(uint32_t* out, int32_t count, const uint8_t* stream, size_t streamSize);
bool DecodeResidualRunsStrided(uint8_t* out, int32_t count, const uint8_t* stream, size_t streamSize);
// The same results, finding the next set bit with the bit-scan instruction rather than the
// lowest-bit table.
bool DecodeResidualRunsScan(uint32_t* out, int32_t count, const uint8_t* stream, size_t streamSize);
bool DecodeResidualRunsStridedScan(uint8_t* out, int32_t count, const uint8_t* stream, size_t streamSize);

void FillResidualRunKernels(PixelKernelTable& table);
// The scan forms, on every processor.
void OverrideResidualRunKernels(PixelKernelTable& table, uint32_t cpuFlags);
