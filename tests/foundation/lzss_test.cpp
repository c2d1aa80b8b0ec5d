#include "foundation/lzss.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "foundation_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Encode(const Bytes& src) {
    GLibLZSS codec;
    uint8_t* out = nullptr;
    uint32_t size = 0;
    const GResult result = codec.Encode(src.data(), uint32_t(src.size()), &out, &size, true);
    std::unique_ptr<uint8_t[]> owned(out);
    if (result != kGOk) return {};
    return Bytes(out, out + size);
}

// Decodes the whole input; false on failure.
bool Decode(const Bytes& data, Bytes& out) {
    GLibLZSS codec;
    uint8_t* buffer = nullptr;
    uint32_t size = 0;
    const GResult result = codec.Decode(data.data(), uint32_t(data.size()), &buffer, &size, true);
    std::unique_ptr<uint8_t[]> owned(buffer);
    if (result != kGOk) return false;
    out.assign(buffer, buffer + size);
    return true;
}

Bytes Repeat(const Bytes& unit, size_t times) {
    Bytes out;
    for (size_t i = 0; i < times; ++i) out.insert(out.end(), unit.begin(), unit.end());
    return out;
}

// Byte images worked out by hand from the format: the ring starts as zeros with the
// write position at 0xFEE, a match is (position low byte, position high nibble << 4 |
// (length - 3) ^ 0xF), flag bits are taken lowest first.
struct Fixture {
    const char* name;
    Bytes plain;
    Bytes packed;
};

const Fixture kFixtures[] = {
    {"three literals", {'A', 'B', 'C'}, {0x07, 'A', 'B', 'C'}},
    // Eighteen zeros match the zero ring at 0xFDC: one item.
    {"zeros from the ring", Bytes(18, 0), {0x00, 0xDC, 0xF0}},
    // Three literals, then a six-byte match that overlaps what it produces.
    {"overlapping match", {'a', 'b', 'c', 'a', 'b', 'c', 'a', 'b', 'c'}, {0x07, 'a', 'b', 'c', 0xEE, 0xFC}},
    // A literal, five 18-byte matches each one byte back, then the newest-but-tied node
    // 0x040 for the last nine bytes (ties keep the earlier, higher node).
    {"run of 100",
     Bytes(100, 0xFF),
     {0x01, 0xFF, 0xEE, 0xF0, 0x00, 0x00, 0x12, 0x00, 0x24, 0x00, 0x36, 0x00, 0x40, 0x09}},
};

TEST(GLibLZSS, EncodesHandWorkedImages) {
    for (const Fixture& f : kFixtures) {
        EXPECT_EQ(Encode(f.plain), f.packed) << f.name;
        GLibLZSS codec;
        EXPECT_EQ(codec.GetEncodedSize(f.plain.data(), uint32_t(f.plain.size())), f.packed.size()) << f.name;
    }
}

TEST(GLibLZSS, DecodesHandWorkedImages) {
    for (const Fixture& f : kFixtures) {
        Bytes out;
        ASSERT_TRUE(Decode(f.packed, out)) << f.name;
        EXPECT_EQ(out, f.plain) << f.name;
    }
}

TEST(GLibLZSS, DecodesTheFormatsEdgeItems) {
    const struct {
        Bytes packed;
        Bytes plain;
    } cases[] = {
        {{0x01, 0x41}, {0x41}},
        {{0x00, 0xEE, 0xFF}, Bytes(3, 0)},   // nibble 0xF: length 3
        {{0x00, 0xEE, 0xF0}, Bytes(18, 0)},  // nibble 0x0: length 18
        // 'x' at 0xFEE, then a match at 0xFEE reading it back as it is produced.
        {{0x01, 'x', 0xEE, 0xFE}, {'x', 'x', 'x', 'x', 'x'}},
        // A flag byte that is the input's last byte ends the data.
        {{0xFF, '1', '2', '3', '4', '5', '6', '7', '8', 0x00}, {'1', '2', '3', '4', '5', '6', '7', '8'}},
    };
    for (const auto& c : cases) {
        Bytes out;
        ASSERT_TRUE(Decode(c.packed, out));
        EXPECT_EQ(out, c.plain);
    }
}

TEST(GLibLZSS, ShortSourcesRoundTrip) {
    for (size_t size : {1u, 2u, 3u, 17u, 18u, 19u, 35u, 36u, 37u}) {
        Bytes src(size);
        for (size_t i = 0; i < size; ++i) src[i] = uint8_t(i * 37 + 11);
        Bytes out;
        ASSERT_TRUE(Decode(Encode(src), out)) << size;
        EXPECT_EQ(out, src) << size;
    }
}

TEST(GLibLZSS, RandomAndRepetitiveDataRoundTrip) {
    std::mt19937 random(1234);
    for (int round = 0; round < 20; ++round) {
        const size_t size = random() % 40000 + 1;
        const unsigned alphabet = round % 2 ? 4 : 256;  // small alphabets make long matches
        Bytes src(size);
        for (uint8_t& b : src) b = uint8_t(random() % alphabet);
        const Bytes packed = Encode(src);
        Bytes out;
        ASSERT_TRUE(Decode(packed, out)) << round;
        ASSERT_EQ(out, src) << round;
        GLibLZSS codec;
        EXPECT_EQ(codec.GetDecodedSize(packed.data(), uint32_t(packed.size())), size);
    }
}

TEST(GLibLZSS, RepeatedBlockCompressesWellAndSizeMatches) {
    Bytes unit(64);
    for (size_t i = 0; i < unit.size(); ++i) unit[i] = uint8_t(i * 13 + 1);
    const Bytes src = Repeat(unit, 100);
    const Bytes packed = Encode(src);
    EXPECT_LT(packed.size(), 1000u);
    GLibLZSS codec;
    EXPECT_EQ(codec.GetEncodedSize(src.data(), uint32_t(src.size())), packed.size());
}

TEST(GLibLZSS, OneObjectServesManyCalls) {
    GLibLZSS codec;
    const Bytes first(5000, 0x33);
    const Bytes second = {'a', 'b', 'c', 'a', 'b', 'c', 'a', 'b', 'c'};
    uint8_t* out = nullptr;
    uint32_t size = 0;
    ASSERT_EQ(codec.Encode(first.data(), uint32_t(first.size()), &out, &size, true), kGOk);
    delete[] out;
    out = nullptr;
    size = 0;
    ASSERT_EQ(codec.Encode(second.data(), uint32_t(second.size()), &out, &size, true), kGOk);
    std::unique_ptr<uint8_t[]> owned(out);
    EXPECT_EQ(Bytes(out, out + size), Bytes({0x07, 'a', 'b', 'c', 0xEE, 0xFC}));
}

TEST(GLibLZSS, EncodeFailsWhenOutputExceedsCapacity) {
    GLibLZSS codec;
    const Bytes src = {'A', 'B', 'C'};
    uint8_t room[3];
    uint8_t* out = room;
    uint32_t size = sizeof room;
    EXPECT_EQ(codec.Encode(src.data(), 3, &out, &size, false), kGFail);
    size = 4;
    uint8_t bigger[4];
    out = bigger;
    EXPECT_EQ(codec.Encode(src.data(), 3, &out, &size, false), kGOk);
    EXPECT_EQ(size, 4u);

    uint8_t* untouched = nullptr;
    uint32_t untouchedSize = 77;
    EXPECT_EQ(codec.Encode(src.data(), 0, &untouched, &untouchedSize, true), 1);
    EXPECT_EQ(untouched, nullptr);
    EXPECT_EQ(untouchedSize, 77u);
}

TEST(GLibLZSS, EncodeBoundedStopsBeforeTheGroupThatReachesTwiceTheSource) {
    GLibLZSS codec;
    uint8_t* out = nullptr;
    uint32_t size = 0;
    // One byte: flag and literal make two bytes, which reaches the capacity of two.
    const uint8_t one = 0x41;
    EXPECT_EQ(codec.EncodeBounded(&one, &out, 1, &size, false), 1);
    EXPECT_EQ(size, 0u);
    const Bytes src = {'a', 'b', 'c', 'a', 'b', 'c', 'a', 'b', 'c'};
    EXPECT_EQ(codec.EncodeBounded(src.data(), &out, uint32_t(src.size()), &size, true), 0);
    std::unique_ptr<uint8_t[]> owned(out);
    EXPECT_EQ(Bytes(out, out + size), Bytes({0x07, 'a', 'b', 'c', 0xEE, 0xFC}));
    EXPECT_EQ(codec.EncodeBounded(src.data(), nullptr, 0, &size, false), 1);
}

TEST(GLibLZSS, DecodeFailures) {
    GLibLZSS codec;
    uint8_t room[4];
    uint8_t* out = room;
    uint32_t size = 4;
    const uint8_t match[] = {0x00, 0xEE, 0xF0};  // 18 bytes
    EXPECT_EQ(codec.Decode(match, 0, &out, &size, false), kGFail);
    EXPECT_EQ(codec.Decode(match, 3, &out, &size, false), kGFail);  // beyond the capacity
    uint32_t zero = 0;
    EXPECT_EQ(codec.Decode(match, 3, &out, &zero, false), kGFail);  // no capacity, no measuring
    const uint8_t cut[] = {0x00, 0xEE};                              // ends inside a match
    size = 4;
    EXPECT_EQ(codec.Decode(cut, 2, &out, &size, false), kGFail);
    EXPECT_EQ(codec.GetDecodedSize(cut, 2), 0u);
}

TEST(GLibLZSS, DecodeLengthStopsInsideAMatchAndCountsBothBytes) {
    GLibLZSS codec;
    const uint8_t data[] = {0x01, 'z', 0xEE, 0xF0, 0x99, 0x99};  // literal, 18-byte match, junk
    uint8_t out[5] = {};
    uint8_t* p = out;
    uint32_t consumed = 0;
    ASSERT_EQ(codec.DecodeLength(data, sizeof data, &p, 5, &consumed, false), kGOk);
    EXPECT_EQ(consumed, 4u);
    EXPECT_EQ(out[0], 'z');
    EXPECT_EQ(codec.DecodeLength(data, sizeof data, &p, 0, &consumed, false), 1);
    // Running out of data before the length fails, also when only a flag byte is left.
    uint8_t big[30];
    p = big;
    EXPECT_EQ(codec.DecodeLength(data, 4, &p, 30, &consumed, false), kGFail);
}

TEST(GLibLZSS, DecodeLengthRefusesLengthsTheDataCannotHold) {
    GLibLZSS codec;
    const uint8_t data[] = {0x00, 0xEE, 0xF0};
    uint8_t* out = nullptr;
    // Three bytes can never give a gigabyte: refused before anything is allocated.
    EXPECT_EQ(codec.DecodeLength(data, 3, &out, 1u << 30, nullptr, true), kGFail);
    EXPECT_EQ(out, nullptr);
}

using LzssBufferTest = FoundationTest;

// Repetitive data, and data that never repeats, whose form is as large as it gets.
TEST_F(LzssBufferTest, BufferWrappersRoundTrip) {
    Bytes random(1001);
    std::mt19937 generator(5);
    for (uint8_t& b : random) b = uint8_t(generator());
    for (const Bytes& src : {Repeat({1, 2, 3, 4, 5}, 50), random}) {
        ref_ptr<IGBuffer> packed = LzssEncodeToBuffer(src.data(), uint32_t(src.size()));
        ASSERT_TRUE(packed.IsValid());
        GLibLZSS codec;
        EXPECT_EQ(packed->GetSize(), codec.GetEncodedSize(src.data(), uint32_t(src.size())));
        for (uint32_t given : {0u, uint32_t(src.size())}) {
            ref_ptr<IGBuffer> plain = LzssDecodeToBuffer(packed->GetData(), packed->GetSize(), given);
            ASSERT_TRUE(plain.IsValid());
            EXPECT_EQ(Bytes(plain->GetData(), plain->GetData() + plain->GetSize()), src);
        }
    }
}

// The buffer holds what the data produced, never bytes it did not write.
TEST_F(LzssBufferTest, DecodeToBufferKeepsOnlyTheBytesProduced) {
    const Bytes src = Repeat({1, 2, 3, 4, 5}, 50);
    ref_ptr<IGBuffer> packed = LzssEncodeToBuffer(src.data(), uint32_t(src.size()));
    const Bytes literal = {0x01, 0x41};
    const Bytes brokenMatch = {0x00, 0xEE};
    struct Case {
        const char* what;
        Bytes data;
        uint32_t size;
        std::optional<Bytes> expected;  // none: no buffer
    } cases[] = {
        {"short of the size asked", literal, 10, Bytes{0x41}},
        {"a size no data could give", Bytes(packed->GetData(), packed->GetData() + packed->GetSize()), 0xFFFFFFF0u, src},
        {"more than the size asked", Bytes{0x03, 0x41, 0x42}, 1, std::nullopt},
        {"ends inside a match", brokenMatch, 10, std::nullopt},
        {"measured, ends inside a match", brokenMatch, 0, std::nullopt},
        {"produces nothing", Bytes{0x00}, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        ref_ptr<IGBuffer> plain = LzssDecodeToBuffer(c.data.data(), uint32_t(c.data.size()), c.size);
        ASSERT_EQ(plain.IsValid(), c.expected.has_value()) << c.what;
        if (c.expected) {
            EXPECT_EQ(Bytes(plain->GetData(), plain->GetData() + plain->GetSize()), *c.expected) << c.what;
        }
    }
}

}  // namespace
