/*
 * Checks the blur row kernels, whose plain and Mmx forms share signatures. Column updates add an
 * entering row to the per-column sums and subtract a leaving one; middle spans slide a window over
 * such sums and write each average as a pixel. Column updates and small middle spans must agree
 * bit for bit between forms, but the large middle span is held to a reciprocal rule, because its
 * Mmx form can come out one lower than the plain one. Guarded buffers catch writes beyond the
 * ends.
 */
#include "imaging/blur_kernels.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "imaging/kernel_lookup_tables.h"
#include "imaging/pixel_kernel_table.h"

namespace {

constexpr uint32_t kCanary = 0xDEADBEEFu;

// A buffer with canaries on both sides of count elements.
template <class T>
struct Guarded {
    std::vector<T> storage;
    // Four canary elements go on each side; in 16-bit buffers the canary is cut to 0xBEEF, and
    // Intact makes the same cut.
    explicit Guarded(size_t count) : storage(count + 8, T(kCanary)) {}
    T* data() { return storage.data() + 4; }
    // count must be the number given to the constructor, or the far canaries are looked for in the
    // wrong place.
    bool Intact(size_t count) const {
        for (size_t i = 0; i < 4; ++i)
            if (storage[i] != T(kCanary) || storage[count + 4 + i] != T(kCanary)) return false;
        return true;
    }
};

class BlurKernelsTest : public ::testing::Test {
protected:
    void SetUp() override { SetupPixelKernels(); }
    // GoogleTest builds a new fixture for each test, so each one starts from the same seed.
    std::mt19937 rng{5};
};

template <class Sum, class Update>
void CheckColumnUpdate(std::mt19937& rng, Update plain, Update vector, uint32_t sumLimit) {
    for (int32_t count = 0; count <= 70; ++count) {
        std::vector<uint32_t> added(size_t(count) + 1), removed(size_t(count) + 1);
        for (auto& p : added) p = rng();
        for (auto& p : removed) p = rng();
        Guarded<Sum> a(4 * size_t(count)), b(4 * size_t(count));
        // The sums are drawn without regard to the removed row and may fall below zero, so both
        // forms have to wrap alike as well.
        for (int32_t i = 0; i < 4 * count; ++i) a.data()[i] = b.data()[i] = Sum(rng() % sumLimit);
        plain(a.data(), added.data() + 1, removed.data() + 1, count);  // rows off the 8-byte grid
        vector(b.data(), added.data() + 1, removed.data() + 1, count);
        ASSERT_EQ(a.storage, b.storage) << "count " << count;
        ASSERT_TRUE(b.Intact(4 * size_t(count)));
    }
}

TEST_F(BlurKernelsTest, ColumnUpdatesAgreeBetweenForms) {
    CheckColumnUpdate<uint16_t>(rng, BlurColumnUpdate16Plain, BlurColumnUpdate16Mmx, 65026);
    CheckColumnUpdate<uint16_t>(rng, BlurColumnUpdate16AlphaPlain, BlurColumnUpdate16AlphaMmx, 65026);
    CheckColumnUpdate<uint32_t>(rng, BlurColumnUpdate32Plain, BlurColumnUpdate32Mmx, 1u << 31);
    CheckColumnUpdate<uint32_t>(rng, BlurColumnUpdate32AlphaPlain, BlurColumnUpdate32AlphaMmx, 1u << 31);
}

TEST_F(BlurKernelsTest, ColumnUpdateAddsContributionsOfAddedMinusRemoved) {
    uint16_t sums[8] = {10, 20, 30, 40, 0, 0, 0, 0};
    const uint32_t added[2] = {0x04030201u, 0x80FF8000u};
    const uint32_t removed[2] = {0x01010101u, 0x00000000u};
    BlurColumnUpdate16Plain(sums, added, removed, 2);
    EXPECT_EQ(std::vector<uint16_t>(sums, sums + 4), (std::vector<uint16_t>{10, 21, 32, 43}));
    EXPECT_EQ(std::vector<uint16_t>(sums + 4, sums + 8), (std::vector<uint16_t>{0, 128, 255, 128}));
    // This call adds to the sums the first one left. Alpha itself is added unweighted, hence 128 +
    // 128 in the last place.
    BlurColumnUpdate16AlphaPlain(sums, added, removed, 2);
    // Alpha 0x80 weighs 129: green 0x80 × 129 >> 8 = 64, red 0xFF × 129 >> 8 = 128.
    EXPECT_EQ(std::vector<uint16_t>(sums + 4, sums + 8), (std::vector<uint16_t>{0, 128 + 64, 255 + 128, 128 + 128}));
}

struct SpanForms {
    const char* name;
    // Output pixels, four running window sums, entering and leaving records, area, pixel count.
    void (*plain16)(uint32_t*, uint32_t*, const uint16_t*, const uint16_t*, uint32_t, int32_t);
    void (*vector16)(uint32_t*, uint32_t*, const uint16_t*, const uint16_t*, uint32_t, int32_t);
};

// Window sums that stay consistent: the entering and leaving records are drawn so the running
// sums never leave 0 .. 255 × area.
template <class Sum>
void MakeSpanInput(std::mt19937& rng, uint32_t area, int32_t count, std::vector<Sum>& entering,
                   std::vector<Sum>& leaving, uint32_t window[4]) {
    entering.assign(4 * size_t(count), 0);
    leaving.assign(4 * size_t(count), 0);
    for (int c = 0; c < 4; ++c) {
        uint32_t s = rng() % (255 * area + 1);
        window[c] = s;
        for (int32_t i = 0; i < count; ++i) {
            const uint32_t give = rng() % (std::min<uint32_t>(s, 255) + 1);
            // Bounds the new sum by 255 × area. With area 1, s = 200 and give = 50, take is at
            // most 105, which lands on 255.
            const uint32_t take = rng() % (std::min<uint32_t>(255 * area - s + give, 255) + 1);
            leaving[4 * i + c] = Sum(give);
            entering[4 * i + c] = Sum(take);
            s = s - give + take;
        }
    }
}

TEST_F(BlurKernelsTest, SmallMiddleSpansGiveThePlainResultsAtEveryForm) {
    const SpanForms forms[] = {{"opaque", BlurMiddleSpan16Plain, BlurMiddleSpan16Mmx},
                               {"alpha", BlurMiddleSpan16AlphaPlain, BlurMiddleSpan16AlphaMmx}};
    for (const SpanForms& f : forms) {
        // The largest sum, 255 × 255 = 65025, still fits 16 bits.
        for (uint32_t area : {1u, 2u, 3u, 9u, 121u, 225u, 255u}) {
            for (int32_t count = 0; count <= 70; count += 7) {
                std::vector<uint16_t> entering, leaving;
                uint32_t window[4];
                MakeSpanInput(rng, area, count, entering, leaving, window);
                Guarded<uint32_t> a{size_t(count)}, b{size_t(count)};
                // Each form gets its own window, as the call moves the sums along; their final
                // values are compared too.
                uint32_t wa[4] = {window[0], window[1], window[2], window[3]};
                uint32_t wb[4] = {window[0], window[1], window[2], window[3]};
                f.plain16(a.data(), wa, entering.data(), leaving.data(), area, count);
                f.vector16(b.data(), wb, entering.data(), leaving.data(), area, count);
                ASSERT_EQ(a.storage, b.storage) << f.name << " area " << area << " count " << count;
                ASSERT_EQ(std::vector<uint32_t>(wa, wa + 4), std::vector<uint32_t>(wb, wb + 4));
                ASSERT_TRUE(b.Intact(size_t(count)));
            }
        }
    }
}

TEST_F(BlurKernelsTest, SmallAverageRoundsThroughTheReciprocal) {
    uint32_t out = 0;
    uint32_t window[4] = {255, 28, 0, 2295};  // 2295 = 9 × 255
    const uint16_t zero[4] = {};
    // 7281 is 65536 / 9 cut to an integer. The full window still reaches 255: (2295 + 4) × 7281 >>
    // 16 = 255.
    BlurMiddleSpan16Plain(&out, window, zero, zero, 9, 1);
    // ((255 + 4) × 7281) >> 16 = 28; ((28 + 4) × 7281) >> 16 = 3.
    EXPECT_EQ(out, 0xFF00031Cu);
}

// The vector form of the large middle span takes the high half of (s + n / 2) × (2^32 / n).
TEST_F(BlurKernelsTest, LargeMiddleSpanVectorFormFollowsTheReciprocalRule) {
    // 22231 + 128 = 22359 = 87 × 257, an exact 87. The reciprocal 2^32 / 257 is cut to 16711935,
    // which makes the product 87 × (2^32 - 1), whose high half is only 86.
    uint32_t window[4] = {22231, 22231, 0, 257 * 255};
    uint32_t plainWindow[4] = {22231, 22231, 0, 257 * 255};
    const uint32_t zero[4] = {};
    uint32_t vectorOut = 0, plainOut = 0;
    BlurMiddleSpan32Mmx(&vectorOut, window, zero, zero, 257, 1);
    BlurMiddleSpan32Plain(&plainOut, plainWindow, zero, zero, 257, 1);
    EXPECT_EQ(vectorOut & 0xFF, 86u);
    EXPECT_EQ(plainOut & 0xFF, 87u);

    // Even at the largest area, 255 × 2^23 plus half the area stays below 2^31.
    for (uint32_t area : {1u, 256u, 257u, 1000u, 65535u, 1u << 23}) {
        for (int32_t count = 0; count <= 70; count += 5) {
            std::vector<uint32_t> entering, leaving;
            uint32_t start[4];
            MakeSpanInput(rng, area, count, entering, leaving, start);
            Guarded<uint32_t> out{size_t(count)};
            uint32_t w[4] = {start[0], start[1], start[2], start[3]};
            BlurMiddleSpan32Mmx(out.data(), w, entering.data(), leaving.data(), area, count);
            uint32_t s[4] = {start[0], start[1], start[2], start[3]};
            for (int32_t i = 0; i < count; ++i) {
                uint32_t expected = 0;
                for (int c = 0; c < 4; ++c) {
                    const uint64_t rounded = uint64_t(s[c]) + (area >> 1);
                    // At area 1 the sum already is the average, and the reciprocal 2^32 would not
                    // fit 32 bits.
                    const uint64_t avg = area == 1 ? rounded : (rounded * ((uint64_t(1) << 32) / area)) >> 32;
                    expected |= uint32_t(avg) << (8 * c);
                    // The window moves after the pixel is formed. The difference may wrap below
                    // zero, but the addition wraps it back.
                    s[c] += entering[4 * i + c] - leaving[4 * i + c];
                }
                ASSERT_EQ(out.data()[i], expected) << "area " << area << " pixel " << i;
            }
            ASSERT_TRUE(out.Intact(size_t(count)));
        }
    }
}

TEST_F(BlurKernelsTest, AlphaSpansUnpremultiplyThroughTheDivideTable) {
    // Window of two pixels: premultiplied red 128 at alpha 128 and nothing.
    uint32_t window[4] = {0, 0, 128, 128};
    const uint16_t zero[4] = {};
    uint32_t plain = 0, vector = 0;
    uint32_t w1[4] = {window[0], window[1], window[2], window[3]};
    uint32_t w2[4] = {window[0], window[1], window[2], window[3]};
    BlurMiddleSpan16AlphaPlain(&plain, w1, zero, zero, 2, 1);
    BlurMiddleSpan16AlphaMmx(&vector, w2, zero, zero, 2, 1);
    // A plain average would leave red at 64; dividing by the averaged alpha brings it back to full
    // red.
    EXPECT_EQ(plain, 0x40FF0000u);  // alpha 64, red DivideTable[64][64] = 255
    EXPECT_EQ(vector, plain);
}

TEST_F(BlurKernelsTest, TableHoldsTheFormsThePlainSwitchSelects) {
    ForcePlainKernels(true);
    EXPECT_EQ(g_pixelKernels.blur.middleSpan32, &BlurMiddleSpan32Plain);
    EXPECT_EQ(g_pixelKernels.blur.columnUpdate16Alpha, &BlurColumnUpdate16AlphaPlain);
    // g_pixelKernels is shared by the whole program, so the test ends with the vector forms back
    // in place.
    ForcePlainKernels(false);
    EXPECT_EQ(g_pixelKernels.blur.middleSpan32, &BlurMiddleSpan32Mmx);
    EXPECT_EQ(g_pixelKernels.blur.columnUpdate16Alpha, &BlurColumnUpdate16AlphaMmx);
}

}  // namespace
