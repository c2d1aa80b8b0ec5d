// The packed channel arithmetic against the per-channel formulas, over every pair of byte
// values in every byte position.
#include "imaging/packed_channels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

uint32_t Byte(uint32_t p, int k) { return (p >> (8 * k)) & 0xFF; }

// Calls check(a, b) for words whose four bytes hold consecutive (a, b) pairs, so that every
// pair meets every position and every neighbour carry.
template <class Check>
void ForEveryBytePair(Check check) {
    // Adding a constant modulo 65536 only reorders the pairs, so each byte position meets every
    // pair exactly once. At i = 0 the four pairs are 0x0000, 0x401B, 0x8036 and 0xC051, which
    // gives a = 0xC0804000 and b = 0x51361B00.
    for (uint32_t i = 0; i < 65536; ++i) {
        uint32_t a = 0, b = 0;
        for (int k = 0; k < 4; ++k) {
            const uint32_t pair = (i + uint32_t(k) * 16411u) & 0xFFFF;
            a |= (pair >> 8) << (8 * k);
            b |= (pair & 0xFF) << (8 * k);
        }
        check(a, b);
    }
}

// The formula works on one byte widened to int, so it has no neighbours to carry into; the packed
// function handles four bytes in one word.
struct ByteOp {
    const char* name;
    uint32_t (*packed)(uint32_t, uint32_t);
    int (*formula)(int, int);
};

const ByteOp kByteOps[] = {
    {"SaturatingAdd", packed::SaturatingAdd, [](int a, int b) { return std::min(255, a + b); }},
    {"SaturatingAddLanes", packed::SaturatingAddLanes, [](int a, int b) { return std::min(255, a + b); }},
    {"SaturatingSubtract", packed::SaturatingSubtract, [](int a, int b) { return std::max(0, a - b); }},
    {"MinBytes", packed::MinBytes, [](int a, int b) { return std::min(a, b); }},
    {"MaxBytes", packed::MaxBytes, [](int a, int b) { return std::max(a, b); }},
    {"AbsoluteDifference", packed::AbsoluteDifference, [](int a, int b) { return std::abs(a - b); }},
};

TEST(PackedChannels, ByteOperationsMatchTheirFormulas) {
    for (const ByteOp& op : kByteOps) {
        ForEveryBytePair([&](uint32_t a, uint32_t b) {
            const uint32_t r = op.packed(a, b);
            for (int k = 0; k < 4; ++k)
                ASSERT_EQ(int(Byte(r, k)), op.formula(int(Byte(a, k)), int(Byte(b, k))))
                    << op.name << std::hex << " a " << a << " b " << b << " byte " << k;
        });
    }
}

// Rounds down, not towards zero, which matters when y is below x: from 10 to 0 at weight 255 the
// step is floor(-9.96) = -10 and the result 0, where truncation would give 1.
uint32_t Lerp(uint32_t x, uint32_t y, uint32_t w) {
    return uint32_t(int(x) + int(std::floor((int(y) - int(x)) * int(w) / 256.0)));
}

// L(d, t, w) for targets up to 256 and every weight; ScaleColour for factors up to 256.
TEST(PackedChannels, LerpAndScaleMatchTheirFormulas) {
    auto lerp = Lerp;
    for (uint32_t w = 0; w < 256; ++w) {
        for (uint32_t d = 0; d < 256; ++d) {
            for (uint32_t t = 0; t <= 256; ++t) {
                // As 7 and 257 share no factor, green also takes each value from 0 to 256 once
                // while t does, but in another order, so the three lanes carry different targets.
                const uint32_t green = t * 7 % 257;
                const uint32_t dst = 0xAA000000u | d << 16 | (255 - d) << 8 | d;
                // No alpha term: the 0xAA in dst must not reach the result. A target of 256 still
                // fits a byte, as 255 towards 256 at weight 255 stays 255.
                const uint32_t expected = lerp(d, t, w) << 16 | lerp(255 - d, green, w) << 8 | lerp(d, 256 - t, w);
                const uint32_t r = packed::LerpColourLanes(dst, t << 16 | (256 - t), green << 8, w);
                if (r != expected) {
                    ADD_FAILURE() << "d " << d << " t " << t << " w " << w << std::hex << ": " << r << " not "
                                  << expected;
                    return;
                }
            }
        }
    }
    // Factor 256 is the identity, since c * 256 >> 8 is c, while 255 already turns 255 into 254.
    for (uint32_t f = 0; f <= 256; ++f) {
        for (uint32_t c = 0; c < 256; ++c) {
            const uint32_t p = c << 24 | c << 16 | (255 - c) << 8 | c;
            const uint32_t r = packed::ScalePixel(p, f);
            ASSERT_EQ(r, (c * f >> 8) << 24 | (c * f >> 8) << 16 | ((255 - c) * f >> 8) << 8 | (c * f >> 8)) << f;
            ASSERT_EQ(packed::ScaleColour(p, f), r & packed::kColour);
        }
    }
}

// LerpPixel on all four bytes, and LerpColour on the colour bytes, for every weight up to 256.
TEST(PackedChannels, LerpPixelMatchesItsFormula) {
    for (uint32_t w = 0; w <= 256; ++w) {
        // ForEveryBytePair cannot be stopped from its callback, so the flag makes the remaining
        // calls return at once and limits the output to one failure per weight.
        bool failed = false;
        ForEveryBytePair([&](uint32_t a, uint32_t b) {
            if (failed) return;
            const uint32_t r = packed::LerpPixel(a, b, w);
            for (int k = 0; k < 4; ++k) {
                if (Byte(r, k) == Lerp(Byte(a, k), Byte(b, k), w) &&
                    packed::LerpColour(a, b, w) == (r & packed::kColour))
                    continue;
                ADD_FAILURE() << "w " << w << std::hex << " a " << a << " b " << b << " byte " << k;
                failed = true;
                return;
            }
        });
    }
}

}  // namespace
