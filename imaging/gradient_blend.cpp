#include "imaging/gradient_blend.h"

#include <emmintrin.h>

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

// The same blend on eight pixels at once, each channel in 16-bit lanes: every product of
// the blend fits 16 bits, and the division's min(p × 65536 / oa >> 8, 255) is worked as
// p × high + (p × low >> 8) from the reciprocal's two halves, with p held to 255 (beyond
// it the result is 255 either way, as the reciprocal is at least 257).
class EightPixels {
public:
    EightPixels(uint32_t alphaUp, uint32_t red, uint32_t green, uint32_t blue)
        : alphaUp_(Lanes16(alphaUp)), red_(Lanes16(red)), green_(Lanes16(green)), blue_(Lanes16(blue)) {}

    void Blend(uint32_t* pixels, const uint16_t* coverages) const {
        const __m128i coverage = _mm_loadu_si128(reinterpret_cast<const __m128i*>(coverages));
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 4));
        const __m128i byte = _mm_set1_epi32(0xFF);
        const auto channel = [&](int shift) {
            return _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(low, shift), byte),
                                   _mm_and_si128(_mm_srli_epi32(high, shift), byte));
        };
        const __m128i sa = Product(alphaUp_, coverage);
        const __m128i da = channel(24);
        const __m128i t = Product(Up(sa), da);
        const __m128i oa = _mm_min_epi16(_mm_sub_epi16(_mm_add_epi16(da, sa), t), Lanes16(255));
        const __m128i daUp = Up(da), saUp = Up(sa), tUp = Up(t);
        const __m128i zero = _mm_setzero_si128();
        const __m128i reciprocalLeft = Reciprocals(_mm_unpacklo_epi16(oa, zero));
        const __m128i reciprocalRight = Reciprocals(_mm_unpackhi_epi16(oa, zero));
        const __m128i reciprocalHigh =
            _mm_packs_epi32(_mm_srli_epi32(reciprocalLeft, 8), _mm_srli_epi32(reciprocalRight, 8));
        const __m128i reciprocalLow =
            _mm_packs_epi32(_mm_and_si128(reciprocalLeft, byte), _mm_and_si128(reciprocalRight, byte));
        const auto mix = [&](__m128i d, __m128i s) {
            const __m128i p = _mm_sub_epi16(_mm_add_epi16(Product(d, daUp), Product(s, saUp)), Product(d, tUp));
            const __m128i held = _mm_min_epi16(p, Lanes16(255));
            const __m128i q = _mm_add_epi16(_mm_mullo_epi16(held, reciprocalHigh), Product(held, reciprocalLow));
            return _mm_sub_epi16(q, _mm_subs_epu16(q, Lanes16(255)));  // at most 255
        };
        const __m128i blueGreen = _mm_or_si128(mix(channel(0), blue_), _mm_slli_epi16(mix(channel(8), green_), 8));
        const __m128i redAlpha = _mm_or_si128(mix(channel(16), red_), _mm_slli_epi16(oa, 8));
        // A pixel keeps its value where its coverage or its output alpha is 0.
        const __m128i keep = _mm_or_si128(_mm_cmpeq_epi16(coverage, zero), _mm_cmpeq_epi16(oa, zero));
        const auto select = [](__m128i mask, __m128i ifSet, __m128i ifClear) {
            return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, ifClear));
        };
        const __m128i newLow = select(_mm_unpacklo_epi16(keep, keep), low, _mm_unpacklo_epi16(blueGreen, redAlpha));
        const __m128i newHigh = select(_mm_unpackhi_epi16(keep, keep), high, _mm_unpackhi_epi16(blueGreen, redAlpha));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), newLow);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + 4), newHigh);
    }

private:
    static __m128i Lanes16(uint32_t value) { return _mm_set1_epi16(int16_t(value)); }
    // 65536 / a in 32-bit lanes for a from 1 to 255, by a float division: the quotient is
    // at least 1 / a short of the next whole number, more than half a float step at its
    // size, so the truncated float is the integer quotient. Lanes of 0 give a value that
    // the blend discards.
    static __m128i Reciprocals(__m128i alphas) {
        return _mm_cvttps_epi32(_mm_div_ps(_mm_set1_ps(65536.0f), _mm_cvtepi32_ps(alphas)));
    }
    // x × y >> 8 for products below 65536.
    static __m128i Product(__m128i x, __m128i y) { return _mm_srli_epi16(_mm_mullo_epi16(x, y), 8); }
    static __m128i Up(__m128i x) {
        return _mm_add_epi16(_mm_add_epi16(x, Lanes16(1)), _mm_cmpeq_epi16(x, _mm_setzero_si128()));
    }

    __m128i alphaUp_, red_, green_, blue_;
};

// The rows of one blend; coverageAt(x, y) gives 0 for pixels left alone. A row whose
// colour is fully transparent is skipped when skipClearRows is set. Eight pixels at a
// time, the last few of a row one by one.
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
        const EightPixels eight(alphaUp, red, green, blue);
        int32_t x = 0;
        for (; x + 8 <= width; x += 8) {
            uint16_t coverages[8];
            uint32_t any = 0;
            for (int32_t i = 0; i < 8; ++i) any |= coverages[i] = uint16_t(coverageAt(x + i, y));
            if (any != 0) eight.Blend(row + x, coverages);
        }
        for (; x < width; ++x) {
            const uint32_t coverage = coverageAt(x, y);
            if (coverage != 0) BlendPixel(row[x], coverage, alphaUp, red, green, blue);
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
