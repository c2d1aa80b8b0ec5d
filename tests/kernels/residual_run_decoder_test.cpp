// The run-length and Rice decoder against an encoder written from the stream layout: round
// trips through every form, then hand-built and damaged streams.
#include <gtest/gtest.h>

#include <algorithm>

#include "kernels/residual_run_decoder.h"
#include "format_kernels_test_support.h"

namespace {

using namespace format_kernels_test;

// The parameter k of the Rice code for state a and group position i.
uint32_t RiceParameter(uint32_t a, int i) {
    static constexpr uint32_t kRuns[4][9] = {{3, 7, 15, 27, 63, 108, 223, 448, 130},
                                             {3, 5, 13, 24, 51, 95, 192, 384, 257},
                                             {2, 5, 12, 21, 39, 86, 155, 320, 384},
                                             {2, 3, 9, 18, 33, 61, 129, 258, 511}};
    for (uint32_t k = 0, end = 0;; ++k)
        if (a < (end += kRuns[i][k])) return k;
}

class BitWriter {
public:
    void Put(uint32_t value, uint32_t bits) {
        for (uint32_t b = 0; b < bits; ++b, ++position_) {
            if (position_ % 8 == 0) bytes_.push_back(0);
            bytes_.back() |= uint8_t(((value >> b) & 1) << (position_ % 8));
        }
    }
    // z zero bits, a 1, then length − 2^z in z bits.
    void PutGamma(uint32_t length) {
        uint32_t z = 0;
        while ((length >> (z + 1)) != 0) ++z;
        Put(0, z);
        Put(1, 1);
        Put(length - (1u << z), z);
    }
    uint32_t BitInByte() const { return position_ % 8; }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    uint32_t position_ = 0;
};

// Codes values (bytes; 128 as +128) as alternating runs. Quotients that do not fit before the
// end of the 32-bit word at the current byte, and any of escapeFrom or more, are escaped.
std::vector<uint8_t> Encode(const std::vector<uint8_t>& values, uint32_t escapeFrom = 32) {
    BitWriter w;
    w.Put(values.empty() || values[0] == 0 ? 0 : 1, 1);
    uint32_t a = 0;
    int i = 3;
    for (size_t at = 0; at < values.size();) {
        const bool zeros = values[at] == 0;
        size_t end = at;
        while (end < values.size() && (values[end] == 0) == zeros) ++end;
        w.PutGamma(uint32_t(end - at));
        for (; !zeros && at < end; ++at) {
            const uint32_t v = values[at];
            const uint32_t t = v <= 128 ? 2 * (v - 1) + 1 : 2 * (256 - v - 1);
            const uint32_t k = RiceParameter(a, i);
            const uint32_t q = t >> k;
            if (q >= escapeFrom || w.BitInByte() + q > 31) {
                w.Put(0, 32 - w.BitInByte());
                w.Put(q, 8);
            } else {
                w.Put(0, q);
                w.Put(1, 1);
            }
            w.Put(t & ((1u << k) - 1), k);
            a += t >> 1;
            if (--i < 0) {
                a >>= 1;
                i = 3;
            }
        }
        at = end;
    }
    return w.Bytes();
}

// Residual-like values: runs of zeros between runs of mostly small values with some large.
std::vector<uint8_t> Plane(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> values(n, 0);
    for (size_t at = 0; at < n;) {
        const size_t run = std::min(n - at, size_t(1 + rng() % (rng() % 4 ? 12 : 300)));
        if (rng() % 2) {
            for (size_t j = 0; j < run; ++j) {
                const uint32_t magnitude = rng() % 8 ? 1 + rng() % 6 : 1 + rng() % 128;
                values[at + j] = uint8_t(rng() % 2 ? magnitude : 256 - magnitude);
            }
        }
        at += run;
    }
    return values;
}

using WordForm = bool (*)(uint32_t*, int32_t, const uint8_t*, size_t);
using StridedForm = bool (*)(uint8_t*, int32_t, const uint8_t*, size_t);
constexpr WordForm kWordForms[] = {DecodeResidualRuns, DecodeResidualRunsScan};
constexpr StridedForm kStridedForms[] = {DecodeResidualRunsStrided, DecodeResidualRunsStridedScan};
constexpr uint8_t kCanary = 0xA5;

// Decodes with every form and checks each against the values; the word forms must write
// exactly count words, the strided forms bytes 0, 4, 8, ... and nothing between.
void ExpectEveryForm(const std::vector<uint8_t>& stream, const std::vector<uint8_t>& values, bool whole) {
    const int32_t count = int32_t(values.size());
    for (const WordForm form : kWordForms) {
        std::vector<uint32_t> out(values.size() + 1, kCanary);
        EXPECT_EQ(form(out.data(), count, stream.data(), stream.size()), whole);
        for (size_t j = 0; whole && j < values.size(); ++j) ASSERT_EQ(out[j], values[j]) << j;
        EXPECT_EQ(out.back(), kCanary);
    }
    for (const StridedForm form : kStridedForms) {
        std::vector<uint8_t> out(4 * values.size() + 1, kCanary);
        EXPECT_EQ(form(out.data(), count, stream.data(), stream.size()), whole);
        for (size_t j = 0; j < out.size(); ++j) {
            if (j % 4 != 0 || j / 4 >= values.size()) {
                ASSERT_EQ(out[j], kCanary) << j;
            } else if (whole) {
                ASSERT_EQ(out[j], values[j / 4]) << j;
            }
        }
    }
}

// Streams exactly as long as their codes, with nothing after them to read.
TEST(ResidualRunTest, RoundTripsThroughEveryForm) {
    for (const size_t n : {1, 2, 3, 4, 5, 17, 100, 1000, 5000}) {
        for (uint32_t seed = 0; seed < 6; ++seed) {
            const std::vector<uint8_t> values = Plane(n, seed * 100 + uint32_t(n));
            ExpectEveryForm(Encode(values, seed % 2 ? 32 : 9), values, true);
        }
    }
    ExpectEveryForm(Encode({}), {}, true);
}

TEST(ResidualRunTest, HandBuiltStreams) {
    ExpectEveryForm({0x02}, {0}, true);    // a zero run of length 1
    ExpectEveryForm({0x07}, {255}, true);  // a value run of 1; q 0, k 0: t 0
    // A value run of 8 from byte 1, whose first quotient 20 is escaped: four zero bytes, then 20.
    const std::vector<uint8_t> values = {245, 1, 2, 3, 255, 1, 1, 1};
    const std::vector<uint8_t> stream = Encode(values, 20);
    ASSERT_GE(stream.size(), 6u);
    EXPECT_EQ(stream[0], 0x11);
    EXPECT_TRUE(std::all_of(stream.begin() + 1, stream.begin() + 5, [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(stream[5], 20);
    ExpectEveryForm(stream, values, true);
}

// Damaged streams are refused without writing past count or reading past the stream.
TEST(ResidualRunTest, CorruptStreamsAreRefused) {
    ExpectEveryForm({0, 0, 0, 0, 0}, {0}, false);  // 25 zero bits before a run length's 1
    ExpectEveryForm({0x04}, {0}, false);           // a run of 2 where 1 value is left
    ExpectEveryForm({}, {0}, false);               // nothing to read

    BitWriter w;  // magnitude 128 sets a to 127; the next escaped quotient 255 with k 5 is too large
    w.Put(1, 1);
    w.PutGamma(2);
    for (int value = 0; value < 2; ++value) {
        w.Put(0, 32 - w.BitInByte());
        w.Put(255, 8);
        w.Put(0, value == 0 ? 0 : 5);
    }
    ExpectEveryForm(w.Bytes(), {128, 0}, false);

    const std::vector<uint8_t> values = Plane(300, 9);
    std::vector<uint8_t> stream = Encode(values);
    stream.pop_back();
    ExpectEveryForm(stream, values, false);
}

}  // namespace
