#include "imaging/box_blur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "imaging/blur_kernels.h"
#include "imaging/kernel_lookup_tables.h"
#include "imaging/pixel_kernel_table.h"

namespace {

constexpr uint32_t kCanary = 0xA5C3E1F7u;

// An image inside a one-pixel frame of canaries, so that any write outside it shows.
struct FramedImage {
    int32_t width, height;
    std::vector<uint32_t> storage;

    FramedImage(int32_t w, int32_t h) : width(w), height(h), storage(size_t(w + 2) * (h + 2), kCanary) {}
    uint32_t& At(int32_t x, int32_t y) { return storage[size_t(y + 1) * (width + 2) + x + 1]; }
    KernelSurface Surface() { return {&At(0, 0), (width + 2) * 4, width, height}; }
    std::vector<uint32_t> Pixels() {
        std::vector<uint32_t> p;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) p.push_back(At(x, y));
        return p;
    }
    bool FrameIntact() {
        for (int32_t y = -1; y <= height; ++y)
            for (int32_t x = -1; x <= width; ++x)
                if ((x < 0 || y < 0 || x == width || y == height) && At(x, y) != kCanary) return false;
        return true;
    }
};

void FillRandom(FramedImage& image, std::mt19937& rng) {
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x) image.At(x, y) = rng();
}

// Which averaging the reference applies to a pixel: the plain rules, or the vector forms'
// reciprocal rule for the large middle span (pixels whose box lies whole inside the row).
enum class Form { Plain, Vector };

// The blur from its definition: each pixel of rect averages the pixels of its box that lie
// inside the image, read from the unblurred picture.
std::vector<uint32_t> ReferenceBlur(FramedImage& image, GRect rect, BlurBox box, bool alpha, Form form) {
    std::vector<uint32_t> before = image.Pixels();
    std::vector<uint32_t> after = before;
    const int32_t w = image.width, h = image.height;
    rect = IntersectRect(rect, GRect{0, 0, w, h});
    if (box.x1 < box.x0) std::swap(box.x0, box.x1);
    if (box.y1 < box.y0) std::swap(box.y0, box.y1);
    const int64_t area = (int64_t(box.x1) - box.x0 + 1) * (int64_t(box.y1) - box.y0 + 1);
    if (rect.IsEmpty() || area >= (int64_t(1) << 24) || (!box.x0 && !box.x1 && !box.y0 && !box.y1)) return before;
    const bool small = area < 256;
    const int64_t rowPixels = rect.right - rect.left;
    int64_t leftZone = std::clamp<int64_t>(-int64_t(box.x0) - rect.left, 0, rowPixels);
    const int64_t rightZone = int64_t(rect.right) + box.x1 >= w ? int64_t(rect.right) + box.x1 - w + 1 : 0;
    if (leftZone + rightZone > rowPixels) leftZone = rowPixels;
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
        for (int32_t x = rect.left; x < rect.right; ++x) {
            uint32_t sums[4] = {};
            uint32_t n = 0;
            for (int64_t yy = std::max<int64_t>(int64_t(y) + box.y0, 0); yy <= std::min<int64_t>(int64_t(y) + box.y1, h - 1); ++yy)
                for (int64_t xx = std::max<int64_t>(int64_t(x) + box.x0, 0); xx <= std::min<int64_t>(int64_t(x) + box.x1, w - 1); ++xx) {
                    const uint32_t p = before[size_t(yy * w + xx)];
                    uint32_t c[4];
                    if (alpha) {
                        BlurAlphaContribution(p, c);
                    } else {
                        for (int i = 0; i < 4; ++i) c[i] = (p >> (8 * i)) & 0xFF;
                    }
                    for (int i = 0; i < 4; ++i) sums[i] += c[i];
                    ++n;
                }
            if (n == 0) continue;
            const bool middle = x - rect.left >= leftZone && x < rect.left + (rowPixels - leftZone - rightZone) + leftZone &&
                                leftZone + rightZone <= rowPixels;
            uint32_t averages[4];
            for (int i = 0; i < 4; ++i) {
                if (small) averages[i] = ((sums[i] + (n >> 1)) * (65536 / n)) >> 16;
                else if (form == Form::Vector && middle && n > 1)
                    averages[i] = uint32_t((uint64_t(sums[i] + (n >> 1)) * ((uint64_t(1) << 32) / n)) >> 32);
                else averages[i] = (sums[i] + (n >> 1)) / n;
            }
            uint32_t out = averages[0] | averages[1] << 8 | averages[2] << 16 | averages[3] << 24;
            if (alpha) {
                const uint32_t a = averages[3];
                out = uint32_t(DivideTable[a][averages[0]]) | uint32_t(DivideTable[a][averages[1]]) << 8 |
                      uint32_t(DivideTable[a][averages[2]]) << 16 | a << 24;
            }
            after[size_t(y * w + x)] = out;
        }
    }
    return after;
}

class BoxBlurTest : public ::testing::TestWithParam<Form> {
protected:
    void SetUp() override { ForcePlainKernels(GetParam() == Form::Plain); }
    void TearDown() override { ForcePlainKernels(false); }
};

TEST_P(BoxBlurTest, UniformPictureStaysUniformUpToTheBorders) {
    FramedImage image(9, 7);
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 9; ++x) image.At(x, y) = 0x80402010u;
    EXPECT_TRUE(BoxBlur(image.Surface(), GRect{0, 0, 9, 7}, BlurBox{-1, -1, 1, 1}, false));
    for (uint32_t p : image.Pixels()) EXPECT_EQ(p, 0x80402010u);
    EXPECT_TRUE(image.FrameIntact());
}

TEST_P(BoxBlurTest, BrightPixelSpreadsByAreaInsideTheImage) {
    FramedImage image(7, 7);
    std::fill(image.storage.begin(), image.storage.end(), 0u);
    image.At(3, 3) = 0x000000FFu;
    image.At(0, 0) = 0x000000FFu;
    ASSERT_TRUE(BoxBlur(image.Surface(), GRect{0, 0, 7, 7}, BlurBox{-1, -1, 1, 1}, false));
    for (int32_t y = 2; y <= 4; ++y)
        for (int32_t x = 2; x <= 4; ++x) EXPECT_EQ(image.At(x, y), 28u) << x << "," << y;  // 255 / 9
    EXPECT_EQ(image.At(0, 0), 64u);  // 255 / 4 at the corner
    EXPECT_EQ(image.At(1, 1), 28u);
    EXPECT_EQ(image.At(5, 5), 0u);
}

TEST_P(BoxBlurTest, InnerRectangleReadsItsSurroundingsButChangesOnlyItself) {
    std::mt19937 rng(7);
    FramedImage image(12, 10);
    FillRandom(image, rng);
    const GRect rect{3, 2, 9, 8};
    const BlurBox box{-2, -2, 2, 2};
    const std::vector<uint32_t> expected = ReferenceBlur(image, rect, box, false, GetParam());
    BoxBlur(image.Surface(), rect, box, false);
    EXPECT_EQ(image.Pixels(), expected);
}

TEST_P(BoxBlurTest, NothingToDoReportsFalse) {
    std::mt19937 rng(3);
    FramedImage image(5, 5);
    FillRandom(image, rng);
    const std::vector<uint32_t> before = image.Pixels();
    EXPECT_FALSE(BoxBlur(image.Surface(), GRect{0, 0, 5, 5}, BlurBox{0, 0, 0, 0}, false));
    EXPECT_FALSE(BoxBlur(image.Surface(), GRect{5, 0, 9, 5}, BlurBox{-1, -1, 1, 1}, false));
    EXPECT_FALSE(BoxBlur(image.Surface(), GRect{2, 2, 2, 4}, BlurBox{-1, -1, 1, 1}, false));
    // Boxes of 2^24 pixels or more are accepted and change nothing.
    EXPECT_TRUE(BoxBlur(image.Surface(), GRect{0, 0, 5, 5}, BlurBox{-2048, -2048, 2047, 2047}, false));
    EXPECT_EQ(image.Pixels(), before);
    EXPECT_TRUE(image.FrameIntact());
}

TEST_P(BoxBlurTest, AlphaAveragesPremultipliedColour) {
    FramedImage image(2, 1);
    image.At(0, 0) = 0x80FF0000u;  // red at half alpha
    image.At(1, 0) = 0x00000000u;  // transparent
    BoxBlur(image.Surface(), GRect{0, 0, 2, 1}, BlurBox{-1, 0, 1, 0}, true);
    // Red keeps its full value; alpha halves: (128 + 0 + 1) / 2 rounded.
    EXPECT_EQ(image.At(0, 0), 0x40FF0000u);
    EXPECT_EQ(image.At(1, 0), 0x40FF0000u);
}

struct RandomCase {
    int32_t width, height;
    GRect rect;
    BlurBox box;
};

// Small and large boxes, boxes reaching past every edge, boxes that leave out their own pixel
// (and so reach past the image entirely for some pixels), rectangles partly outside.
const RandomCase kRandomCases[] = {
    {16, 12, {0, 0, 16, 12}, {-1, -1, 1, 1}},
    {16, 12, {0, 0, 16, 12}, {-3, -2, 4, 1}},
    {16, 12, {-5, -5, 30, 30}, {-7, -7, 7, 7}},     // 225 pixels: small
    {16, 12, {2, 1, 14, 11}, {-8, -8, 8, 8}},       // 289 pixels: large
    {16, 12, {0, 0, 16, 12}, {-20, -1, 20, 1}},     // wider than the image
    {16, 12, {0, 0, 16, 12}, {-1, -30, 1, 30}},     // taller than the image
    {16, 12, {0, 0, 16, 12}, {3, 0, 3, 0}},         // one pixel, three to the right
    {16, 12, {0, 0, 16, 12}, {2, 2, 5, 4}},         // below and right of the pixel
    {16, 12, {0, 0, 16, 12}, {-6, -5, -2, -1}},     // above and left of it
    {16, 12, {0, 0, 16, 12}, {20, 0, 25, 2}},       // entirely past the right edge
    {16, 12, {1, 1, 15, 11}, {0, -300, 0, 0}},      // tall: ring clamped to the rectangle
    {40, 3, {0, 0, 40, 3}, {-150, 0, 149, 0}},      // 300 × 1, every pixel cut at an edge
    {70, 9, {0, 0, 70, 9}, {-9, -4, 9, 4}},
    {5, 33, {0, 0, 5, 33}, {-1, -12, 1, 12}},       // large with narrow rows
};

TEST_P(BoxBlurTest, MatchesTheDefinitionOnRandomPictures) {
    std::mt19937 rng(11);
    for (const RandomCase& c : kRandomCases) {
        for (bool alpha : {false, true}) {
            FramedImage image(c.width, c.height);
            FillRandom(image, rng);
            const std::vector<uint32_t> expected = ReferenceBlur(image, c.rect, c.box, alpha, GetParam());
            BoxBlur(image.Surface(), c.rect, c.box, alpha);
            EXPECT_EQ(image.Pixels(), expected) << c.width << "x" << c.height << " box " << c.box.x0 << ","
                                                << c.box.y0 << "," << c.box.x1 << "," << c.box.y1 << " alpha " << alpha;
            EXPECT_TRUE(image.FrameIntact());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, BoxBlurTest, ::testing::Values(Form::Plain, Form::Vector),
                         [](const auto& info) { return info.param == Form::Plain ? "Plain" : "Vector"; });

}  // namespace
