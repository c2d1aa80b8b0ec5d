#pragma once
#include <cstddef>
#include <cstdint>

#include "imaging/pixel_kernel_table.h"

// The ring-buffer LZSS block decoder. A block is a run of groups: a flag byte, then up to
// eight items whose kinds its bits give from the lowest up (0 a literal byte, 1 a match).
// A match is b0, b1 and, when b1 >> 4 is 15, b2: it copies (b1 >> 4) + 3 bytes, or 18 + b2,
// from ring position b0 + 256 × (b1 & 15) on. Every output byte is also stored at the ring's
// write position, which then advances modulo 4096, so a match may repeat bytes it has just
// written. The ring and its position are the caller's, carried from block to block.
//
// Decoding stops at the output limit; the result is incomplete then, and also when the block
// ends inside an item or with a flag byte that no item follows.
LzssBlockResult DecodeLzssBlock(uint8_t* out, size_t outLimit, const uint8_t* block, size_t blockSize, uint8_t* ring,
                                uint32_t ringPosition);
// The same results, copying the matches that neither wrap the ring nor repeat their own
// output as whole runs.
LzssBlockResult DecodeLzssBlockFast(uint8_t* out, size_t outLimit, const uint8_t* block, size_t blockSize,
                                    uint8_t* ring, uint32_t ringPosition);

void FillRingLzssKernels(PixelKernelTable& table);
// The fast form, on every processor.
void OverrideRingLzssKernels(PixelKernelTable& table, uint32_t cpuFlags);
