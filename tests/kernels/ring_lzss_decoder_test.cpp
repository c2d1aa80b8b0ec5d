// The ring LZSS block decoder: hand-built blocks, the two forms against each other on random
// blocks, and the limits of a bounded decode.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "kernels/ring_lzss_decoder.h"
#include "format_kernels_test_support.h"

namespace {

using namespace format_kernels_test;

using LzssForm = LzssBlockResult (*)(uint8_t*, size_t, const uint8_t*, size_t, uint8_t*, uint32_t);
constexpr LzssForm kForms[] = {DecodeLzssBlock, DecodeLzssBlockFast};

struct Decoded {
    std::vector<uint8_t> out;
    std::array<uint8_t, 4096> ring;
    LzssBlockResult result;
};

Decoded Decode(LzssForm form, const std::vector<uint8_t>& block, uint32_t position, size_t outLimit,
               const std::array<uint8_t, 4096>& ring) {
    Decoded d{std::vector<uint8_t>(outLimit), ring, {}};
    d.result = form(d.out.data(), outLimit, block.data(), block.size(), d.ring.data(), position);
    d.out.resize(d.result.written);
    return d;
}

std::array<uint8_t, 4096> ZeroRing() { return {}; }

TEST(RingLzssTest, HandBuiltBlocks) {
    for (const LzssForm form : kForms) {
        const Decoded literals = Decode(form, {0x00, 1, 2, 3, 4, 5, 6, 7, 8}, 0, 64, ZeroRing());
        EXPECT_TRUE(literals.result.complete);
        EXPECT_EQ(literals.out, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
        EXPECT_EQ(literals.result.ringPosition, 8u);

        // A match overlapping its own output repeats the literal.
        const Decoded repeat = Decode(form, {0x02, 'x', 0x00, 0x00}, 0, 64, ZeroRing());
        EXPECT_EQ(repeat.out, std::vector<uint8_t>(4, 'x'));
        EXPECT_EQ(repeat.result.ringPosition, 4u);

        // b1 = 0xF5: length 18 + b2 from offset 5 × 256 + b0.
        std::array<uint8_t, 4096> ring = ZeroRing();
        for (int i = 0; i < 40; ++i) ring[0x503 + i] = uint8_t(i + 1);
        const Decoded long18 = Decode(form, {0x01, 0x03, 0xF5, 0x00}, 100, 64, ring);
        ASSERT_EQ(long18.out.size(), 18u);
        EXPECT_EQ(long18.out.front(), 1);
        EXPECT_EQ(long18.out.back(), 18);

        // The write position wraps from 4095 to 0, and a position past the ring is masked.
        const Decoded wrap = Decode(form, {0x00, 7, 8}, 4095, 64, ZeroRing());
        EXPECT_EQ(wrap.ring[4095], 7);
        EXPECT_EQ(wrap.ring[0], 8);
        EXPECT_EQ(wrap.result.ringPosition, 1u);
        const Decoded masked = Decode(form, {0x00, 9}, 4096 + 10, 64, ZeroRing());
        EXPECT_EQ(masked.ring[10], 9);
        EXPECT_EQ(masked.result.ringPosition, 11u);
    }
}

// Random blocks with matches of every length and offset, decoded through a shared ring as a
// stream of blocks: both forms write the same bytes, ring and positions.
TEST(RingLzssTest, FormsAgreeAcrossBlocks) {
    std::mt19937 rng(3);
    std::array<uint8_t, 4096> rings[2];
    rings[0] = rings[1] = ZeroRing();
    uint32_t positions[2] = {4000, 4000};
    for (int blockNumber = 0; blockNumber < 200; ++blockNumber) {
        std::vector<uint8_t> block;
        const int groups = 1 + int(rng() % 12);
        for (int g = 0; g < groups; ++g) {
            const uint8_t flags = uint8_t(rng());
            block.push_back(flags);
            for (int bit = 0; bit < 8; ++bit) {
                if (!(flags >> bit & 1)) {
                    block.push_back(uint8_t(rng()));
                    continue;
                }
                // Offsets near the write position make overlapping and wrapping matches common.
                const uint32_t offset = rng() % 2 ? rng() % 4096 : (positions[0] + 4096 - rng() % 20) % 4096;
                const uint32_t lengthCode = rng() % 16;
                block.push_back(uint8_t(offset));
                block.push_back(uint8_t(lengthCode << 4 | offset >> 8));
                if (lengthCode == 15) block.push_back(uint8_t(rng()));
            }
        }
        Decoded results[2];
        for (int f = 0; f < 2; ++f) {
            results[f] = Decode(kForms[f], block, positions[f], 8 * 12 * 273, rings[f]);
            rings[f] = results[f].ring;
            positions[f] = results[f].result.ringPosition;
            EXPECT_TRUE(results[f].result.complete);
        }
        ASSERT_EQ(results[0].out, results[1].out) << blockNumber;
        ASSERT_EQ(rings[0], rings[1]) << blockNumber;
        ASSERT_EQ(positions[0], positions[1]);
    }
}

// The output limit stops a literal or a match part-way, leaving the ring as far as it got;
// a block that ends inside an item, or with a flag byte that no item follows, is incomplete.
TEST(RingLzssTest, BoundedDecodesStopAtTheirLimits) {
    for (const LzssForm form : kForms) {
        const Decoded cut = Decode(form, {0x02, 'a', 0x00, 0x00}, 0, 3, ZeroRing());
        EXPECT_FALSE(cut.result.complete);
        EXPECT_EQ(cut.out, (std::vector<uint8_t>{'a', 'a', 'a'}));
        EXPECT_EQ(cut.result.ringPosition, 3u);
        EXPECT_EQ(cut.ring[3], 0);

        const std::vector<std::vector<uint8_t>> truncated = {
            {0x00}, {0x01, 0x00}, {0x01, 0x00, 0xF0}, {0x00, 1, 2, 3, 4, 5, 6, 7, 8, 0x00}};
        for (const std::vector<uint8_t>& block : truncated) {
            const Decoded d = Decode(form, block, 0, 64, ZeroRing());
            EXPECT_FALSE(d.result.complete) << block.size();
            EXPECT_LE(d.out.size(), 8u);
        }
        const Decoded empty = Decode(form, {}, 17, 0, ZeroRing());
        EXPECT_TRUE(empty.result.complete);
        EXPECT_EQ(empty.result.ringPosition, 17u);
    }
}

}  // namespace
