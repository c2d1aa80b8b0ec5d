#include "imaging/gradient_blend.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "imaging_test_support.h"

namespace {

using imaging_test::Pixel;

constexpr RgbaColour kWhite{255, 255, 255, 255};
constexpr RgbaColour kBlackHalf{0, 0, 0, 127};
constexpr RgbaColour kBlueHalf{0, 0, 255, 128};

struct OneCase {
    const char* name;
    uint32_t destination;
    RgbaColour colour;
    uint8_t coverage;
    uint32_t expected;
};

// Worked by hand from the blend's own arithmetic.
const OneCase kOneCases[] = {
    {"opaque onto clear", 0, kWhite, 255, 0xFFFFFFFF},
    {"half-alpha black onto clear", 0, kBlackHalf, 255, Pixel(127, 0, 0, 0)},
    {"half-alpha blue onto opaque red", Pixel(255, 255, 0, 0), kBlueHalf, 255, Pixel(255, 127, 0, 128)},
    {"no coverage leaves the pixel", Pixel(9, 1, 2, 3), kWhite, 0, Pixel(9, 1, 2, 3)},
    {"clear colour onto clear stays clear", 0, RgbaColour{255, 0, 0, 0}, 255, 0},
};

TEST(GradientBlend, OnePixelOfEachKind) {
    for (const OneCase& c : kOneCases) {
        uint32_t masked = c.destination, filled = c.destination;
        BlendGradientMask8(&masked, 4, &c.coverage, 1, 1, c.colour, c.colour);
        EXPECT_EQ(masked, c.expected) << c.name;
        if (c.coverage == 255) {
            BlendGradientFill(&filled, 4, 1, 1, c.colour, c.colour);
            EXPECT_EQ(filled, c.expected) << c.name;
        }
    }
}

// The red byte of each row of an opaque fill from top to bottom colour.
std::vector<uint32_t> RowReds(uint8_t top, uint8_t bottom, int32_t height) {
    std::vector<uint32_t> pixels(size_t(height), 0);
    BlendGradientFill(pixels.data(), 4, 1, height, RgbaColour{top, 0, 0, 255}, RgbaColour{bottom, 0, 0, 255});
    for (uint32_t& p : pixels) p = (p >> 16) & 0xFF;
    return pixels;
}

TEST(GradientBlend, RowsStepByTheSixteenBitGradient) {
    EXPECT_EQ(RowReds(0, 255, 4), (std::vector<uint32_t>{0, 63, 127, 191}));
    // Falling from 255: the 16-bit value passes its sign bit without a jump.
    EXPECT_EQ(RowReds(255, 0, 2), (std::vector<uint32_t>{255, 127}));
    EXPECT_EQ(RowReds(200, 200, 3), (std::vector<uint32_t>{200, 200, 200}));
}

TEST(GradientBlend, Alpha32TakesCoverageFromAlphaAndSkipsClearRows) {
    const uint32_t source[2] = {0xFFFFFFFF, 0x00FFFFFF};
    uint32_t row[2] = {0, 0};
    BlendGradientAlpha32(row, 8, source, 2, 1, kWhite, kWhite);
    EXPECT_EQ(row[0], 0xFFFFFFFFu);
    EXPECT_EQ(row[1], 0u);

    // A clear row colour over an opaque pixel: the mask blend rounds the pixel, the
    // alpha blend leaves the row alone.
    const uint32_t grey = Pixel(255, 100, 100, 100);
    const uint8_t full = 255;
    uint32_t masked = grey, viaAlpha = grey;
    BlendGradientMask8(&masked, 4, &full, 1, 1, RgbaColour{}, RgbaColour{});
    BlendGradientAlpha32(&viaAlpha, 4, source, 1, 1, RgbaColour{}, RgbaColour{});
    EXPECT_EQ(viaAlpha, grey);
    EXPECT_EQ(masked >> 24, 255u);
}

TEST(GradientBlend, DestinationRowsFollowThePitch) {
    // Two rows of one pixel inside an image three pixels wide.
    std::vector<uint32_t> image(6, 0x12345678);
    const uint8_t mask[2] = {255, 255};
    BlendGradientMask8(image.data() + 1, 12, mask, 1, 2, kWhite, kWhite);
    EXPECT_EQ(image, (std::vector<uint32_t>{0x12345678, 0xFFFFFFFF, 0x12345678, 0x12345678, 0xFFFFFFFF, 0x12345678}));
}

// Rows wide enough to be blended eight pixels at a time give what each pixel gives alone:
// each column is blended by itself, as an image one pixel wide, with the same gradient.
void ExpectWideRowsMatchPixelsAlone(const std::vector<uint32_t>& pixels, const std::vector<uint8_t>& mask,
                                    int32_t width, int32_t height, RgbaColour top, RgbaColour bottom) {
    std::vector<uint32_t> wide = pixels, alone = pixels;
    BlendGradientMask8(wide.data(), width * 4, mask.data(), width, height, top, bottom);
    for (int32_t x = 0; x < width; ++x) {
        std::vector<uint8_t> column(static_cast<size_t>(height));
        for (int32_t y = 0; y < height; ++y) column[size_t(y)] = mask[size_t(y) * width + x];
        BlendGradientMask8(alone.data() + x, width * 4, column.data(), 1, height, top, bottom);
    }
    ASSERT_EQ(wide, alone);
}

TEST(GradientBlend, WideRowsMatchPixelsBlendedAlone) {
    std::mt19937 random(49);
    const uint32_t bytes[] = {0, 0, 1, 2, 127, 128, 254, 255, 255};
    const auto byte = [&] { return random() % 2 ? random() % 256 : bytes[random() % std::size(bytes)]; };
    const auto colour = [&] { return RgbaColour{uint8_t(byte()), uint8_t(byte()), uint8_t(byte()), uint8_t(byte())}; };
    for (int32_t round = 0; round < 200; ++round) {
        const int32_t width = 1 + int32_t(random() % 40), height = 1 + int32_t(random() % 5);
        std::vector<uint32_t> pixels(size_t(width) * height);
        for (uint32_t& p : pixels) p = Pixel(byte(), byte(), byte(), byte());
        std::vector<uint8_t> mask(pixels.size());
        for (uint8_t& m : mask) m = uint8_t(byte());
        SCOPED_TRACE(round);
        ExpectWideRowsMatchPixelsAlone(pixels, mask, width, height, colour(), colour());
    }
    // Every output alpha, each dividing the colours: under a clear colour the output alpha
    // is the destination's, 0 to 255 along the row.
    std::vector<uint32_t> pixels(256);
    for (uint32_t a = 0; a < 256; ++a) pixels[a] = Pixel(a, byte(), byte(), byte());
    ExpectWideRowsMatchPixelsAlone(pixels, std::vector<uint8_t>(256, 255), 256, 1, RgbaColour{9, 200, 31, 0},
                                   RgbaColour{9, 200, 31, 0});
}

}  // namespace
