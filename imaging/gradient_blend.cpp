#include "imaging/gradient_blend.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// x + 1 for x above 0: turns a product's >> 8 into a close stand-in for a division by 255.
constexpr uint32_t Up(uint32_t x) { return x > 0 ? x + 1 : x; }

// 65536 / a for the output alphas 1 to 255: the division of the blend, looked up.
constexpr std::array<uint32_t, 256> kReciprocals = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t a = 1; a < 256; ++a) table[a] = 65536 / a;
    return table;
}();

// One channel of the gradient: a 16-bit value holding the byte in its high half, stepped
// by a 15-bit fraction after each row (the shifts keep the step's sign and saturate).
class GradientChannel {
public:
    GradientChannel(uint8_t top, uint8_t bottom, int32_t height)
        : value_(int16_t(uint16_t(top) << 8)), step_(((int32_t(bottom) - int32_t(top)) * 128) / height) {}
    uint32_t Byte() const { return uint16_t(value_) >> 8; }
    void Advance() {
        const int32_t half = std::clamp((value_ >> 1) + step_, -32768, 32767);
        value_ = int16_t(uint16_t(half << 1));
    }

private:
    int16_t value_;
    int32_t step_;
};

struct Gradient {
    Gradient(RgbaColour top, RgbaColour bottom, int32_t height)
        : alpha(top.alpha, bottom.alpha, height), red(top.red, bottom.red, height),
          green(top.green, bottom.green, height), blue(top.blue, bottom.blue, height) {}
    void Advance() {
        alpha.Advance();
        red.Advance();
        green.Advance();
        blue.Advance();
    }
    GradientChannel alpha, red, green, blue;
};

// The row's colour laid over one pixel with the given coverage.
inline void BlendPixel(uint32_t& pixel, uint32_t coverage, uint32_t alphaUp, uint32_t red, uint32_t green,
                       uint32_t blue) {
    const uint32_t sa = (alphaUp * coverage) >> 8;
    const uint32_t da = pixel >> 24;
    const uint32_t t = (Up(sa) * da) >> 8;
    const uint32_t oa = std::min<uint32_t>(da + sa - t, 255);
    if (oa == 0) return;
    const uint32_t daUp = Up(da), saUp = Up(sa), tUp = Up(t);
    const uint32_t reciprocal = kReciprocals[oa];
    const auto mix = [&](uint32_t d, uint32_t s) {
        const uint32_t p = ((d * daUp) >> 8) + ((s * saUp) >> 8) - ((d * tUp) >> 8);
        return std::min(std::min(p * reciprocal, 65535u) >> 8, 255u);
    };
    pixel = oa << 24 | mix((pixel >> 16) & 0xFF, red) << 16 | mix((pixel >> 8) & 0xFF, green) << 8 |
            mix(pixel & 0xFF, blue);
}

// The rows of one blend; coverageAt(x, y) gives 0 for pixels left alone. A row whose
// colour is fully transparent is skipped when skipClearRows is set.
template <class CoverageAt>
void BlendRows(uint32_t* destination, int32_t pitch, int32_t width, int32_t height, RgbaColour top, RgbaColour bottom,
               bool skipClearRows, CoverageAt coverageAt) {
    if (!destination || width <= 0 || height <= 0) return;
    Gradient gradient(top, bottom, height);
    for (int32_t y = 0; y < height; ++y, gradient.Advance()) {
        const uint32_t alpha = gradient.alpha.Byte();
        if (skipClearRows && alpha == 0) continue;
        auto* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(destination) + ptrdiff_t(y) * pitch);
        const uint32_t alphaUp = Up(alpha), red = gradient.red.Byte(), green = gradient.green.Byte(),
                       blue = gradient.blue.Byte();
        // The blend is a function of the pixel and the coverage alone within a row, and a
        // glyph's runs repeat both: the last result stands in for a repeat.
        uint32_t lastPixel = 0, lastCoverage = 0, lastResult = 0;
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t coverage = coverageAt(x, y);
            if (coverage == 0) continue;
            if (coverage != lastCoverage || row[x] != lastPixel) {
                lastPixel = row[x];
                lastCoverage = coverage;
                BlendPixel(row[x], coverage, alphaUp, red, green, blue);
                lastResult = row[x];
            } else {
                row[x] = lastResult;
            }
        }
    }
}

}  // namespace

void BlendGradientMask8(uint32_t* destination, int32_t pitch, const uint8_t* mask, int32_t width, int32_t height,
                        RgbaColour top, RgbaColour bottom) {
    BlendRows(destination, pitch, width, height, top, bottom, false,
              [&](int32_t x, int32_t y) -> uint32_t { return mask[ptrdiff_t(y) * width + x]; });
}

void BlendGradientAlpha32(uint32_t* destination, int32_t pitch, const uint32_t* source, int32_t width, int32_t height,
                          RgbaColour top, RgbaColour bottom) {
    BlendRows(destination, pitch, width, height, top, bottom, true,
              [&](int32_t x, int32_t y) -> uint32_t { return source[ptrdiff_t(y) * width + x] >> 24; });
}

void BlendGradientFill(uint32_t* destination, int32_t pitch, int32_t width, int32_t height, RgbaColour top,
                       RgbaColour bottom) {
    BlendRows(destination, pitch, width, height, top, bottom, false, [](int32_t, int32_t) -> uint32_t { return 255; });
}
