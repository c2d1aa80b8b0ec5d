#include "kernels/ring_lzss_decoder.h"

#include <cstring>

namespace {

constexpr uint32_t kRingSize = 4096;
constexpr uint32_t kRingMask = kRingSize - 1;

// Where a decode stands: the output written so far and the ring's write position.
struct Cursor {
    uint8_t* out;
    size_t outLimit;
    uint8_t* ring;
    uint32_t position;
    size_t written = 0;

    void Put(uint8_t byte) {
        out[written++] = byte;
        ring[position] = byte;
        position = (position + 1) & kRingMask;
    }
};

// A match byte by byte; false when the output limit cut it short.
bool CopyBytes(Cursor& c, uint32_t from, uint32_t length) {
    for (uint32_t j = 0; j < length; ++j, from = (from + 1) & kRingMask) {
        if (c.written == c.outLimit) return false;
        c.Put(c.ring[from]);
    }
    return true;
}

struct ByteCopy {
    static bool Copy(Cursor& c, uint32_t from, uint32_t length) { return CopyBytes(c, from, length); }
};

// Whole runs when neither range wraps and the write does not land inside the bytes still to
// be read (where the byte-wise copy repeats what it has just written).
struct RunCopy {
    static bool Copy(Cursor& c, uint32_t from, uint32_t length) {
        const bool repeats = c.position > from && c.position < from + length;
        if (length > c.outLimit - c.written || from + length > kRingSize || c.position + length > kRingSize || repeats)
            return CopyBytes(c, from, length);
        std::memcpy(c.out + c.written, c.ring + from, length);
        std::memmove(c.ring + c.position, c.ring + from, length);
        c.written += length;
        c.position = (c.position + length) & kRingMask;
        return true;
    }
};

template <class Match>
LzssBlockResult DecodeBlock(uint8_t* out, size_t outLimit, const uint8_t* block, size_t blockSize, uint8_t* ring,
                            uint32_t ringPosition) {
    Cursor c{out, outLimit, ring, ringPosition & kRingMask};
    size_t read = 0;
    uint32_t flags = 0;  // the flag byte's bits still to use, above a marker bit
    while (read < blockSize) {
        if (flags <= 1) {
            flags = 0x100u | block[read++];
            if (read == blockSize) return {c.position, c.written, false};
        }
        const bool match = flags & 1;
        flags >>= 1;
        if (!match) {
            if (c.written == c.outLimit) return {c.position, c.written, false};
            c.Put(block[read++]);
            continue;
        }
        if (blockSize - read < 2) return {c.position, c.written, false};
        const uint32_t b0 = block[read], b1 = block[read + 1];
        uint32_t length = (b1 >> 4) + 3;
        read += 2;
        if (b1 >> 4 == 15) {
            if (read == blockSize) return {c.position, c.written, false};
            length = 18 + block[read++];
        }
        if (!Match::Copy(c, b0 | (b1 & 15) << 8, length)) return {c.position, c.written, false};
    }
    return {c.position, c.written, true};
}

}  // namespace

LzssBlockResult DecodeLzssBlock(uint8_t* out, size_t outLimit, const uint8_t* block, size_t blockSize, uint8_t* ring,
                                uint32_t ringPosition) {
    return DecodeBlock<ByteCopy>(out, outLimit, block, blockSize, ring, ringPosition);
}

LzssBlockResult DecodeLzssBlockFast(uint8_t* out, size_t outLimit, const uint8_t* block, size_t blockSize,
                                    uint8_t* ring, uint32_t ringPosition) {
    return DecodeBlock<RunCopy>(out, outLimit, block, blockSize, ring, ringPosition);
}

void FillRingLzssKernels(PixelKernelTable& table) { table.formats.decoders.decodeLzssBlock = DecodeLzssBlock; }

void OverrideRingLzssKernels(PixelKernelTable& table, uint32_t) {
    table.formats.decoders.decodeLzssBlock = DecodeLzssBlockFast;
}
