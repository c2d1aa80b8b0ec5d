#pragma once
#include <cstdint>

#include "imaging/packed_channels.h"

// How the plain scaled and affine spans find their source pixel, and the loop that lays each
// sample over its destination pixel. Positions are 16.16; a span's caller keeps every sample
// (and, for bilinear samples, the pixel to the right and the row below) inside the source.
namespace span_samplers {

// top = L(p00, p10, fu), bottom = L(p01, p11, fu), sample = L(top, bottom, fv).
inline uint32_t Bilinear(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t fu, uint32_t fv) {
    using packed::LerpPixel;
    return LerpPixel(LerpPixel(p00, p10, fu), LerpPixel(p01, p11, fu), fv);
}

inline uint32_t Fraction(int64_t position) { return uint32_t(position >> 8) & 0xFF; }

// Source pixel x >> 16 of one row.
struct RowNearest {
    const uint32_t* row;
    int64_t x, step;
    uint32_t operator()() {
        const uint32_t p = row[x >> 16];
        x += step;
        return p;
    }
};

// Between two rows: horizontal weight fu as it is, the vertical weight given raised.
struct RowBilinear {
    const uint32_t* upper;
    const uint32_t* lower;
    uint32_t fv;
    int64_t x, step;
    uint32_t operator()() {
        const int64_t c = x >> 16;
        const uint32_t p = Bilinear(upper[c], upper[c + 1], lower[c], lower[c + 1], Fraction(x), fv);
        x += step;
        return p;
    }
};

// Along a line through the whole source image.
struct AffinePosition {
    const uint32_t* src;
    int32_t pitch;
    int64_t u, v, du, dv;
    const uint32_t* Row(int64_t offset = 0) const {
        return reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(src) + ((v >> 16) + offset) * pitch);
    }
    void Advance() {
        u += du;
        v += dv;
    }
};

struct AffineNearest : AffinePosition {
    uint32_t operator()() {
        const uint32_t p = Row()[u >> 16];
        Advance();
        return p;
    }
};

// The 2 × 2 block at the position, both weights raised by their top bit.
struct AffineBilinear : AffinePosition {
    uint32_t operator()() {
        const uint32_t* upper = Row();
        const uint32_t* lower = Row(1);
        const int64_t c = u >> 16;
        const uint32_t p = Bilinear(upper[c], upper[c + 1], lower[c], lower[c + 1], packed::Raise(Fraction(u)),
                                    packed::Raise(Fraction(v)));
        Advance();
        return p;
    }
};

template <class Sampler, class Operation>
inline void Run(uint32_t* dst, int32_t count, Sampler sample, Operation op) {
    for (int32_t i = 0; i < count; ++i) dst[i] = op(dst[i], sample());
}

}  // namespace span_samplers
