// The format conversions and row moves against models written from their formulas, over
// row lengths around the vector forms' group sizes and every dither cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "kernels/format_conversion_kernels.h"
#include "tests/imaging/imaging_test_support.h"
#include "kernels/row_move_kernels.h"
#include "format_kernels_test_support.h"

namespace {

using namespace format_kernels_test;

// The -1 and 0 entries require a kernel to write nothing for a negative or empty row. The odd
// lengths between multiples of 4 and 8 leave pixels after the last whole vector group, so the tail
// code runs as well.
constexpr int32_t kCounts[] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 16, 21, 37, 70};

// Runs a conversion of `count` units of random input (exactly inputUnits long, so that a read
// past it is caught by the sanitizer build) and returns the first unit that differs from the
// model, count when the unit after the row was written, or -1.
template <class Out, class In, class Run, class Model>
int32_t FirstMismatch(int32_t count, size_t inputUnits, uint32_t seed, Run run, Model model) {
    // The model reads this buffer after the kernel has run, so the input stays separate from the
    // output even for kernels that work in place.
    std::vector<In> in(inputUnits);
    const std::vector<uint8_t> bytes = RandomBytes(inputUnits * sizeof(In), seed);
    // The random bytes are copied through a byte pointer because In may be two or four bytes wide.
    // Each bit pattern of the input type can therefore occur, including alpha bytes and unused top
    // bits.
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<uint8_t*>(in.data()));
    const int32_t units = std::max(count, 0);
    // One extra unit serves as a sentinel. The fill is cut to the width of Out, 0x5A for bytes and
    // 0x5A5A for words. For a count of -1 or 0 the sentinel is the whole buffer, so a single
    // written unit is noticed.
    std::vector<Out> out(size_t(units) + 1, Out(0x5A5A5A5A));
    // The kernel gets the original count, negative values included, while the buffers are sized
    // from the clamped one.
    run(out.data(), in.data(), count);
    for (int32_t i = 0; i < units; ++i)
        if (out[size_t(i)] != Out(model(in.data(), i))) return i;
    // Reached only when the whole row matches. A changed sentinel returns the row length, an index
    // that no mismatch inside the row can return.
    return out[size_t(units)] == Out(0x5A5A5A5A) ? -1 : units;
}

// Clamping comes before the multiplication, so a negative count gives an empty buffer instead of a
// huge size_t. Callers with packed input round up first: 9 bits give Units(16) / 8 = 2 bytes, 3
// nibbles give Units(4) / 2 = 2 bytes, and a count of -1 gives 0 in both.
size_t Units(int32_t count, int32_t perUnit = 1) { return size_t(std::max(count, 0) * perUnit); }

// The weights add up to 256, so white stays 255 and the result fits a byte. The shift truncates:
// pure green gives 183 × 255 = 46665, and 46665 >> 8 = 182. The arguments come blue first,
// matching the order of the bytes in memory.
uint32_t GreyModel(uint32_t b, uint32_t g, uint32_t r) { return (54 * r + 183 * g + 19 * b) >> 8; }
uint32_t PixelGreyModel(const uint32_t* in, int32_t k) {
    return GreyModel(Lane(in[k], 0), Lane(in[k], 1), Lane(in[k], 2));
}
// Three input bytes per pixel, blue first, become one opaque pixel with blue in the lowest byte.
// This is why the callers size their input with Units(n, 3).
uint32_t BgrModel(const uint8_t* in, int32_t k) {
    return 0xFF000000u | uint32_t(in[3 * k + 2]) << 16 | uint32_t(in[3 * k + 1]) << 8 | in[3 * k];
}

// Adapts the in-place grey kernels to FirstMismatch, which expects a separate source and
// destination.
int32_t GreySpanMismatch(int32_t count, void (*kernel)(uint32_t*, int32_t)) {
    return FirstMismatch<uint32_t, uint32_t>(
        count, Units(count), 11,
        [&](uint32_t* out, const uint32_t* in, int32_t n) {
            // The clamp matters for a count of -1, where in + n would point before the buffer.
            // Copying into the output leaves the input unchanged for the model.
            std::copy(in, in + std::max(n, 0), out);
            kernel(out, n);
        },
        [](const uint32_t* in, int32_t k) { return (in[k] & 0xFF000000u) | PixelGreyModel(in, k) * 0x010101u; });
}
// Widens 5 bits to 8 by repeating the top bits at the bottom, so both ends of the range are
// reached: 31 becomes 248 | 7 = 255, 1 becomes 8 and 0 stays 0.
uint32_t Widen(uint32_t x) { return x << 3 | x >> 2; }

// Dither cell (row, column) of unit k: the plain forms step the column along the row; the
// vector forms' whole groups of four wrap a column past 3 into the next row.
struct Cell {
    int row, column;
};
// Masking with 3 also wraps negative starts: a y of -1 selects row 3.
Cell PlainCell(int32_t x, int32_t y, int32_t k) { return {y & 3, (x + k) & 3}; }
// For x = 3, y = 3 and count = 5, unit 1 gets column 3 + 1 = 4, which wraps to row 0, column 0,
// where the plain form would stay in row 3. Unit 4 lies past the only whole group and takes the
// plain cell, row 3, column 3.
Cell GroupedCell(int32_t x, int32_t y, int32_t k, int32_t count) {
    // Count matters here because the same unit can fall in a group for a long row and in the tail
    // for a short one.
    if (k >= count / 4 * 4) return PlainCell(x, y, k);
    const int column = (x & 3) + (k & 3);
    return column < 4 ? Cell{y & 3, column} : Cell{(y + 1) & 3, column - 4};
}

// Builds a 5-6-5 word with redShift 11 and greenLevels 63, or a 5-5-5 word with redShift 10 and
// greenLevels 31. Green starts at bit 5 in both.
uint32_t Rgb16Model(uint32_t p, Cell c, int redShift, uint32_t greenLevels) {
    const int own = kMatrix[c.row][c.column];
    // Six-bit green does not use the pixel's own entry but one from the top left 2 × 2 corner of
    // the matrix: cell (3, 2) reads M[0][1]. With 31 levels green shares the entry of red and
    // blue.
    const int green = greenLevels == 63 ? kMatrix[(c.row + 1) & 1][(c.column + 1) & 1] : own;
    return DitherQuantise(Lane(p, 2), 31, own) << redShift | DitherQuantise(Lane(p, 1), greenLevels, green) << 5 |
           DitherQuantise(Lane(p, 0), 31, own);
}

// The cube reads the matrix with the pixel's x first: red by M[(x + 1) & 1][(y + 1) & 1],
// green by M[x & 3][(y + 1) & 1], blue by M[x & 3][y & 3].
uint32_t CubeModel(uint32_t p, Cell c) {
    // The cell already holds wrapped coordinates, so x and y can index the matrix without another
    // mask.
    const int x = c.column, y = c.row;
    // The index is red + 6 × green + 42 × blue, with red and blue in 0 to 5 and green in 0 to 6.
    // The largest index is 5 + 36 + 210 = 251.
    return DitherQuantise(Lane(p, 2), 5, kMatrix[(x + 1) & 1][(y + 1) & 1]) +
           6 * DitherQuantise(Lane(p, 1), 6, kMatrix[x][(y + 1) & 1]) +
           42 * DitherQuantise(Lane(p, 0), 5, kMatrix[x][y]);
}

using Dithered16 = void (*)(uint16_t*, const uint32_t*, int32_t, int32_t, int32_t);

// Every start cell of a dithered 16-bit conversion.
int32_t DitheredMismatch(int32_t count, Dithered16 kernel, bool grouped, int redShift, uint32_t greenLevels) {
    // The starts go one step outside the matrix, to y = -1 and x = 4, so a kernel that fails to
    // wrap its start coordinates is caught too.
    for (int32_t y = -1; y < 4; ++y) {
        for (int32_t x = 0; x < 5; ++x) {
            const int32_t at = FirstMismatch<uint16_t, uint32_t>(
                count, Units(count), uint32_t(x * 7 + y),
                [&](uint16_t* o, const uint32_t* i, int32_t n) { kernel(o, i, n, x, y); },
                [&](const uint32_t* in, int32_t k) {
                    // The model must use the same cell rule as the kernel under test: grouped for
                    // the vector forms, plain otherwise. With the wrong flag, correct kernels
                    // would be reported as failing on rows of four or more.
                    const Cell c = grouped ? GroupedCell(x, y, k, count) : PlainCell(x, y, k);
                    return Rgb16Model(in[k], c, redShift, greenLevels);
                });
            // Only the unit index is passed on, so a failure message does not tell which start
            // cell it came from.
            if (at >= 0) return at;
        }
    }
    return -1;
}

// One row of the parameter table: a kernel bound to its model, input size and seed. The function
// returns -1 when the row of the given length is right.
struct ConversionCase {
    // Also used as the test name suffix, so it must be unique and made of letters, digits or
    // underscores, and as the key for the AVX2 check.
    const char* name;
    std::function<int32_t(int32_t count)> firstMismatch;
};

// The entries are all different, so a wrong nibble shows up as a wrong pixel. The one-bit
// conversions use only entries 0 and 1.
const uint32_t kPixelPalette[16] = {0x11223344, 0x55667788, 0x99AABBCC, 0xDDEEFF00, 1, 2, 3, 4,
                                    5, 6, 7, 8, 9, 10, 11, 0xFFFFFFFF};
// Byte palettes: entry i is byte 4i; the three bytes after it must not count.
uint8_t BytePalette(uint32_t i) { return uint8_t(i * 37 + 5); }
const std::vector<uint8_t>& BytePaletteEntries() {
    static const std::vector<uint8_t> entries = [] {
        // The 0xEE filler makes a kernel that reads an entry at a wrong offset return something
        // other than the expected byte for nearly every index.
        std::vector<uint8_t> e(1024, 0xEE);
        for (uint32_t i = 0; i < 256; ++i) e[4 * i] = BytePalette(i);
        return e;
    }();
    return entries;
}
// The product wraps modulo 2^32, and the odd multiplier keeps the entries distinct. Entry 2 is
// 0x02060A0E, with a different value in each byte, so swapped bytes are visible.
uint32_t PixelPalette256(uint32_t i) { return i * 0x01030507u; }
const std::vector<uint32_t>& PixelPaletteEntries() {
    static const std::vector<uint32_t> entries = [] {
        std::vector<uint32_t> e(256);
        for (uint32_t i = 0; i < 256; ++i) e[i] = PixelPalette256(i);
        return e;
    }();
    return entries;
}

// The highest bit of a byte is the leftmost unit: unit 0 is bit 7 of byte 0, and unit 9 is bit 6
// of byte 1.
uint32_t BitAt(const uint8_t* bits, int32_t k) { return (bits[k / 8] >> (7 - k % 8)) & 1; }
// The high half comes first, so the byte 0xA3 yields 10 and then 3.
uint32_t NibbleAt(const uint8_t* nibbles, int32_t k) { return k % 2 ? nibbles[k / 2] & 15 : nibbles[k / 2] >> 4; }

// The Mmx and Avx2 entries share the plain form's model and must match it exactly. The dithered
// ones differ only in the cell rule, which the boolean argument selects. Seeds are fixed, so a
// failure repeats with the same data.
const ConversionCase kCases[] = {
    {"BgrBytesToPixels",
     [](int32_t n) { return FirstMismatch<uint32_t, uint8_t>(n, Units(n, 3), 1, BgrBytesToPixels, BgrModel); }},
    {"BgrBytesToPixelsMmx",
     [](int32_t n) { return FirstMismatch<uint32_t, uint8_t>(n, Units(n, 3), 2, BgrBytesToPixelsMmx, BgrModel); }},
    {"BgrBytesToPixelsAvx2",
     [](int32_t n) { return FirstMismatch<uint32_t, uint8_t>(n, Units(n, 3), 2, BgrBytesToPixelsAvx2, BgrModel); }},
    {"Rgb555ToPixels",
     [](int32_t n) {
         // Red sits in bits 10 to 14, green in 5 to 9 and blue in 0 to 4. Bit 15 is random in the
         // input and must not affect the result.
         return FirstMismatch<uint32_t, uint16_t>(n, Units(n), 3, Rgb555ToPixels, [](const uint16_t* in, int32_t k) {
             const uint32_t w = in[k];
             return 0xFF000000u | Widen(w >> 10 & 31) << 16 | Widen(w >> 5 & 31) << 8 | Widen(w & 31);
         });
     }},
    {"GreyBytesToPixels",
     [](int32_t n) {
         return FirstMismatch<uint32_t, uint8_t>(n, Units(n), 4, GreyBytesToPixels, [](const uint8_t* in, int32_t k) {
             return 0xFF000000u | uint32_t(in[k]) << 16 | uint32_t(in[k]) << 8 | in[k];
         });
     }},
    {"CopyPixels",
     [](int32_t n) {
         return FirstMismatch<uint32_t, uint32_t>(n, Units(n), 5, CopyPixels,
                                                  [](const uint32_t* in, int32_t k) { return in[k]; });
     }},
    {"CopyPixelsOpaque",
     [](int32_t n) {
         return FirstMismatch<uint32_t, uint32_t>(n, Units(n), 6, CopyPixelsOpaque,
                                                  [](const uint32_t* in, int32_t k) { return in[k] | 0xFF000000u; });
     }},
    {"CopyPixelsUnpremultiplied",
     [](int32_t n) {
         return FirstMismatch<uint32_t, uint32_t>(
             n, Units(n), 7, CopyPixelsUnpremultiplied, [](const uint32_t* in, int32_t k) {
                 const uint32_t a = in[k] >> 24;
                 uint32_t out = a << 24;
                 for (int c = 0; c < 3; ++c) {
                     // Zero alpha gives zero colour and avoids dividing by zero. The quotient
                     // truncates, so 64 at alpha 128 gives 127. Random input often has colour
                     // above alpha, which no premultiplied pixel should have, and is clamped: 200
                     // at alpha 100 would give 510 and becomes 255.
                     const uint32_t v = a ? std::min(255u, 255 * Lane(in[k], c) / a) : 0;
                     out |= v << (8 * c);
                 }
                 return out;
             });
     }},
    {"PixelsToGrey",
     [](int32_t n) { return FirstMismatch<uint8_t, uint32_t>(n, Units(n), 8, PixelsToGrey, PixelGreyModel); }},
    {"PixelsToGreyMmx",
     [](int32_t n) { return FirstMismatch<uint8_t, uint32_t>(n, Units(n), 8, PixelsToGreyMmx, PixelGreyModel); }},
    {"PixelsToGreyAvx2",
     [](int32_t n) { return FirstMismatch<uint8_t, uint32_t>(n, Units(n), 8, PixelsToGreyAvx2, PixelGreyModel); }},
    {"BgrBytesToGrey",
     [](int32_t n) {
         return FirstMismatch<uint8_t, uint8_t>(n, Units(n, 3), 9, BgrBytesToGrey, [](const uint8_t* in, int32_t k) {
             return GreyModel(in[3 * k], in[3 * k + 1], in[3 * k + 2]);
         });
     }},
    {"Rgb555ToGrey",
     [](int32_t n) {
         return FirstMismatch<uint8_t, uint16_t>(n, Units(n), 10, Rgb555ToGrey, [](const uint16_t* in, int32_t k) {
             const uint32_t w = in[k];
             // The weights act on the 5-bit fields directly and add up to 270336, or 8.25 × 32768,
             // so white gives 255.75, cut to 255. Widening first and using GreyModel is not
             // equivalent: full green gives 181 here but 182 there.
             return (57344 * (w >> 10 & 31) + 191488 * (w >> 5 & 31) + 21504 * (w & 31)) >> 15;
         });
     }},
    {"GreySpan", [](int32_t n) { return GreySpanMismatch(n, GreySpan); }},
    {"GreySpanMmx", [](int32_t n) { return GreySpanMismatch(n, GreySpanMmx); }},
    {"GreySpanAvx2", [](int32_t n) { return GreySpanMismatch(n, GreySpanAvx2); }},
    {"PixelsToRgb565Dithered", [](int32_t n) { return DitheredMismatch(n, PixelsToRgb565Dithered, false, 11, 63); }},
    {"PixelsToRgb555Dithered", [](int32_t n) { return DitheredMismatch(n, PixelsToRgb555Dithered, false, 10, 31); }},
    {"PixelsToRgb565DitheredMmx",
     [](int32_t n) { return DitheredMismatch(n, PixelsToRgb565DitheredMmx, true, 11, 63); }},
    {"PixelsToRgb555DitheredMmx",
     [](int32_t n) { return DitheredMismatch(n, PixelsToRgb555DitheredMmx, true, 10, 31); }},
    {"PixelsToRgb565DitheredAvx2",
     [](int32_t n) { return DitheredMismatch(n, PixelsToRgb565DitheredAvx2, true, 11, 63); }},
    {"PixelsToCubeIndexDithered",
     [](int32_t n) {
         for (int32_t y = 0; y < 4; ++y) {
             // Starting at x = -1 checks that a negative column wraps to 3.
             for (int32_t x = -1; x < 4; ++x) {
                 const int32_t at = FirstMismatch<uint8_t, uint32_t>(
                     n, Units(n), uint32_t(20 + x + 4 * y),
                     [&](uint8_t* o, const uint32_t* i, int32_t c) { PixelsToCubeIndexDithered(o, i, c, x, y); },
                     [&](const uint32_t* in, int32_t k) { return CubeModel(in[k], PlainCell(x, y, k)); });
                 if (at >= 0) return at;
             }
         }
         // The cast makes this return deduce the same type as the return of `at` above, as a
         // lambda without a declared return type requires.
         return int32_t(-1);
     }},
    {"ExpandBits",
     [](int32_t n) { return FirstMismatch<uint8_t, uint8_t>(n, Units(n + 7) / 8, 12, ExpandBits, BitAt); }},
    {"ExpandBitsToBytePair",
     [](int32_t n) {
         return FirstMismatch<uint8_t, uint8_t>(
             n, Units(n + 7) / 8, 13,
             [](uint8_t* o, const uint8_t* i, int32_t c) {
                 ExpandBitsToBytePair(o, i, c, BytePaletteEntries().data());
             },
             [](const uint8_t* in, int32_t k) { return BytePalette(BitAt(in, k)); });
     }},
    {"ExpandBitsToPixelPair",
     [](int32_t n) {
         return FirstMismatch<uint32_t, uint8_t>(
             n, Units(n + 7) / 8, 14,
             [](uint32_t* o, const uint8_t* i, int32_t c) { ExpandBitsToPixelPair(o, i, c, kPixelPalette); },
             [](const uint8_t* in, int32_t k) { return kPixelPalette[BitAt(in, k)]; });
     }},
    {"ExpandNibbles",
     [](int32_t n) { return FirstMismatch<uint8_t, uint8_t>(n, Units(n + 1) / 2, 15, ExpandNibbles, NibbleAt); }},
    {"ExpandNibblesPalette8",
     [](int32_t n) {
         return FirstMismatch<uint8_t, uint8_t>(
             n, Units(n + 1) / 2, 16,
             [](uint8_t* o, const uint8_t* i, int32_t c) {
                 ExpandNibblesPalette8(o, i, c, BytePaletteEntries().data());
             },
             [](const uint8_t* in, int32_t k) { return BytePalette(NibbleAt(in, k)); });
     }},
    {"ExpandNibblesPalette32",
     [](int32_t n) {
         return FirstMismatch<uint32_t, uint8_t>(
             n, Units(n + 1) / 2, 17,
             [](uint32_t* o, const uint8_t* i, int32_t c) { ExpandNibblesPalette32(o, i, c, kPixelPalette); },
             [](const uint8_t* in, int32_t k) { return kPixelPalette[NibbleAt(in, k)]; });
     }},
    {"MapBytesPalette8",
     [](int32_t n) {
         return FirstMismatch<uint8_t, uint8_t>(
             n, Units(n), 18,
             [](uint8_t* o, const uint8_t* i, int32_t c) { MapBytesPalette8(o, i, c, BytePaletteEntries().data()); },
             [](const uint8_t* in, int32_t k) { return BytePalette(in[k]); });
     }},
    {"MapBytesPalette32",
     [](int32_t n) {
         return FirstMismatch<uint32_t, uint8_t>(
             n, Units(n), 19,
             [](uint32_t* o, const uint8_t* i, int32_t c) { MapBytesPalette32(o, i, c, PixelPaletteEntries().data()); },
             [](const uint8_t* in, int32_t k) { return PixelPalette256(in[k]); });
     }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ConversionCase. Without it, failures would print the raw bytes of the struct.
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

class ConversionTest : public ::testing::TestWithParam<ConversionCase> {
protected:
};

TEST_P(ConversionTest, EveryUnitFollowsTheFormulaAndNothingPastTheCount) {
    // The skip must come before the first kernel call, since an AVX2 instruction faults on a
    // processor that lacks it.
    if (imaging_test::MissingAvx2(GetParam().name)) GTEST_SKIP() << "no AVX2 on this processor";
    for (const int32_t count : kCounts) EXPECT_EQ(GetParam().firstMismatch(count), -1) << "count " << count;
}

INSTANTIATE_TEST_SUITE_P(Kernels, ConversionTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConversionValueTest, HandPickedValues) {
    uint32_t pixels[2];
    const uint16_t words[2] = {0x7FFF, 0x0001};
    Rgb555ToPixels(pixels, words, 2);
    EXPECT_EQ(pixels[0], 0xFFFFFFFFu);
    EXPECT_EQ(pixels[1], 0xFF000008u);

    uint32_t green = 0x1200FF00;
    // Green 255 gives 46665 >> 8 = 182, which is 0xB6.
    GreySpan(&green, 1);
    EXPECT_EQ(green, 0x12B6B6B6u);  // 182 in each colour, alpha kept

    const uint8_t bit = 0x80;
    uint8_t expanded[3];
    ExpandBits(expanded, &bit, 3);
    EXPECT_EQ(expanded[0], 1);
    EXPECT_EQ(expanded[1], 0);
    EXPECT_EQ(expanded[2], 0);

    uint32_t single = 0x12345678;
    ReversePixels(&single, 1);
    EXPECT_EQ(single, 0x12345678u);
}

// White stays white in every cell; 128 rounds to 5-bit 16 where the cell's entry is at most 8.
TEST(ConversionValueTest, DitheredExtremesAndTheMiddle) {
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 4; ++x) {
            const uint32_t white = 0xFFFFFFFF, black = 0xFF000000, middle = 0xFF808080;
            uint16_t word;
            uint8_t index;
            for (const Dithered16 kernel : {PixelsToRgb565Dithered, PixelsToRgb565DitheredMmx}) {
                // A single pixel never fills a group of four, so the vector form also uses the
                // plain cell, row y and column x, and one expectation serves both.
                kernel(&word, &white, 1, x, y);
                EXPECT_EQ(word, 0xFFFF);
                kernel(&word, &middle, 1, x, y);
                // 128 × 31 = 3968 = 15 × 255 + 143, and 16 × 143 = 2288 lies between 255 × 8 =
                // 2040 and 255 × 9 = 2295. Entries up to 8 therefore round up to 16, and larger
                // ones leave 15.
                EXPECT_EQ(word >> 11, kMatrix[y][x] <= 8 ? 16 : 15) << x << "," << y;
            }
            PixelsToCubeIndexDithered(&index, &black, 1, x, y);
            EXPECT_EQ(index, 0);
            PixelsToCubeIndexDithered(&index, &white, 1, x, y);
            EXPECT_EQ(index, 251);
        }
    }
}

// The cube reads the matrix with x first: at x = 1, y = 0 blue rounds by M[1][0] = 8, not by
// M[0][1] = 12. Blue 26: 5 × 26 = 130, and 16 × 130 = 2080 lies between 255 × 8 and 255 × 12,
// so it rounds up there and not at x = 0, y = 1.
TEST(ConversionValueTest, CubeCellsReadTheMatrixByXFirst) {
    const uint32_t blue = 0xFF00001A;
    uint8_t index;
    PixelsToCubeIndexDithered(&index, &blue, 1, 1, 0);
    // Red and green contribute at most 5 + 36 = 41, so dividing by 42 isolates the blue level.
    EXPECT_EQ(index / 42, 1);
    PixelsToCubeIndexDithered(&index, &blue, 1, 0, 1);
    EXPECT_EQ(index / 42, 0);
}

// The vector forms' whole groups take the wrapped cells from the next matrix row; the pixels
// after the last group are dithered as the plain forms do.
TEST(ConversionValueTest, VectorGroupsWrapIntoTheNextMatrixRow) {
    // Five pixels make one whole group and one tail pixel, and starting at column 3 makes the
    // group wrap right after its first pixel.
    const std::vector<uint32_t> row(5, 0xFF808080);
    uint16_t plain[5], vector[5];
    PixelsToRgb565Dithered(plain, row.data(), 5, 3, 3);
    PixelsToRgb565DitheredMmx(vector, row.data(), 5, 3, 3);
    EXPECT_EQ(plain[0], vector[0]);                        // column 3 of row 3 in both
    EXPECT_EQ(vector[1] >> 11, kMatrix[0][0] <= 8 ? 16 : 15);  // row 0, column 0
    EXPECT_EQ(plain[1] >> 11, kMatrix[3][0] <= 8 ? 16 : 15);   // row 3, column 0
    // Pixel 4 is the tail: column (3 + 4) & 3 = 3 of row 3 in both forms.
    EXPECT_EQ(plain[4], vector[4]);
}

TEST(RowMoveTest, SwapsAndMirrorsMatchTheStandardAlgorithms) {
    // The negative size must leave the empty buffers alone, and 255, 256 and 257 lie on both sides
    // of a power of two.
    for (const int32_t size : {-3, 0, 1, 7, 255, 256, 257, 600}) {
        const size_t n = size_t(std::max(size, 0));
        const std::vector<uint8_t> a = RandomBytes(n, 1), b = RandomBytes(n, 2);
        std::vector<uint8_t> x = a, y = b;
        SwapBytes(x.data(), y.data(), size);
        EXPECT_EQ(x, b);
        EXPECT_EQ(y, a);
        // After the swap x holds b, so the mirrored row is compared with b read backwards. Odd
        // sizes also check that the middle element stays in place.
        ReverseBytes(x.data(), size);
        EXPECT_TRUE(std::equal(x.begin(), x.end(), b.rbegin()));

        const std::vector<uint32_t> p = RandomPixels(n, 3), q = RandomPixels(n, 4);
        std::vector<uint32_t> u = p, v = q;
        SwapPixels(u.data(), v.data(), size);
        EXPECT_EQ(u, q);
        EXPECT_EQ(v, p);
        ReversePixels(u.data(), size);
        EXPECT_TRUE(std::equal(u.begin(), u.end(), q.rbegin()));
    }
}

}  // namespace
