// The lookup tables against golden hashes computed by an independent model of their
// formulas (FNV-1a 64 over the bytes, little-endian entries), plus spot values by hand.
#include <gtest/gtest.h>

#include "imaging/blend_curve_tables.h"
#include "imaging/blend_tables.h"
#include "imaging/kernel_lookup_tables.h"
#include "imaging/pixel_kernel_table.h"

namespace {

uint64_t Fnv1a(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint64_t h = 0xcbf29ce484222325ull;
    // The XOR comes before the multiplication, as FNV-1a requires, and the product wraps modulo
    // 2^64. Since raw bytes are hashed, a change of entry type, dimensions or index order changes
    // the hash even when the values stay the same.
    for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
    return h;
}

struct GoldenTable {
    const char* name;
    const void* data;
    size_t size;
    uint64_t hash;
};

// Expands to the first three fields of GoldenTable. The argument must be the array itself, because
// sizeof on a pointer would hash only a few bytes. Only the address is taken here; the contents
// are read later, in the test body.
#define TABLE(t) #t, &t, sizeof(t)
const GoldenTable kGolden[] = {
    {TABLE(StraightOverWeightTable), 0x7d3454957f991534ull},
    {TABLE(StraightOverAlphaTable), 0xe65ff6e714740667ull},
    {TABLE(CoverageOverWeightTable), 0x25690d3ec66355f0ull},
    {TABLE(CoverageOverAlphaTable), 0x08bff62fed6c4451ull},
    {TABLE(DivideTable), 0xc4911879c3021d2dull},
    {TABLE(LowestBitTable), 0x25031ec6e4e40329ull},
    {TABLE(DecoderRunTables), 0x50b2679dffd6f925ull},
    {TABLE(Dither5Table), 0xf566dea6a8a2157cull},
    {TABLE(Dither6Table), 0x0212f78474634335ull},
    {TABLE(CubeDitherBlue), 0xbbbb4b1e95a0c247ull},
    {TABLE(CubeDitherRed), 0x272722e2f536e27dull},
    {TABLE(CubeDitherGreen), 0x7d24241f6af83b45ull},
    {TABLE(Palette676), 0xfded0872f68db49bull},
    {TABLE(ReciprocalTable), 0xa698d69657a84d85ull},
    {TABLE(ReciprocalTable15), 0x3021a4616f8f08a3ull},
    {TABLE(OverlayTable), 0x29da04d4980537dbull},
    {TABLE(SoftCurveTable), 0x48f753526dfb93ccull},
    {TABLE(DodgeTable), 0x01cc0fde7cf723d5ull},
    {TABLE(BurnTable), 0x6957986d39d788d5ull},
    {TABLE(ScaleTable), 0x0203082d484e5377ull},
    {TABLE(InverseScaleTable), 0xa4664eada89b095full},
};
#undef TABLE

class KernelTableHashTest : public ::testing::TestWithParam<GoldenTable> {};

// A test filter can run one case alone, so each case calls both set-up functions before it reads
// its table.
TEST_P(KernelTableHashTest, MatchesTheGoldenHash) {
    SetupPixelKernels();
    InitBlendTables();
    EXPECT_EQ(Fnv1a(GetParam().data, GetParam().size), GetParam().hash);
}

// The table's name becomes the suffix of the test name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AllTables, KernelTableHashTest, ::testing::ValuesIn(kGolden),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KernelTables, SpotValues) {
    SetupPixelKernels();
    InitBlendTables();
    EXPECT_EQ(StraightOverWeightTable[0][0], 255);    // d = 0
    EXPECT_EQ(StraightOverWeightTable[255][17], 255);
    EXPECT_EQ(StraightOverWeightTable[0][200], 0);
    EXPECT_EQ(StraightOverAlphaTable[0][0], 0);
    EXPECT_EQ(StraightOverAlphaTable[255][0], 255);
    EXPECT_EQ(CoverageOverAlphaTable[63][0], 255);
    // 62 gives 62 × 4 = 248, while the last index, 63, gives the full 255 and not 252.
    EXPECT_EQ(CoverageOverAlphaTable[62][0], 248);
    EXPECT_EQ(DivideTable[0][200], 0);
    // The second index is divided by the first on a scale of 255: 50 × 255 / 100 = 127.5, cut to
    // 127. A quotient above 1 is held at 255, and a zero divisor gives 0.
    EXPECT_EQ(DivideTable[100][50], 127);
    EXPECT_EQ(DivideTable[10][200], 255);
    EXPECT_EQ(LowestBitTable[0], 0);
    EXPECT_EQ(LowestBitTable[1], 1);
    EXPECT_EQ(LowestBitTable[0x800], 12);
    // Entries count bit positions from 1, leaving 0 for an index with no bit set. 0x0C0 has bits 6
    // and 7 set, so the lower one gives 7.
    EXPECT_EQ(LowestBitTable[0x0C0], 7);
    EXPECT_EQ(ReciprocalTable[0], 65536u);
    EXPECT_EQ(ReciprocalTable[3], 21845u);
    EXPECT_EQ(ReciprocalTable15[0], 32767);
    // 65536 / 2 = 32768 is one too many for a signed 16-bit value, so the entry is held at 32767.
    // From index 3 on the plain quotient fits: 65536 / 3 = 21845.
    EXPECT_EQ(ReciprocalTable15[2], 32767);
    EXPECT_EQ(ReciprocalTable15[3], 21845);
    EXPECT_EQ(Palette676[0][251], 255);
    EXPECT_EQ(Palette676[2][5], 255);
    EXPECT_EQ(Palette676[1][252], 0);
    EXPECT_EQ(DecoderRunTables[0], 0);
    EXPECT_EQ(DecoderRunTables[4 * 1023 + 3], 8);
    EXPECT_EQ(OverlayTable[200][100], 156);
    EXPECT_EQ(OverlayTable[0][128], 1);
    EXPECT_EQ(DodgeTable[255][0], 255);
    EXPECT_EQ(BurnTable[0][255], 0);
    EXPECT_EQ(BurnTable[255][255], 255);
    EXPECT_EQ(SoftCurveTable[0][0], 0);
}

// The straight-over weight is computed as r = q / (q + 1 − x), then 255 × r, in single
// precision without contraction: the order that entries like these pin down (255 × q first,
// then the division, gives 225 and 85 here).
TEST(KernelTables, OverWeightRoundingOrder) {
    SetupPixelKernels();
    // Taking the indexes as alphas, 153 / 255 = 0.6 and 51 / 255 = 0.2, so the exact weight is 255
    // × 0.6 / (0.6 + 0.2 − 0.12) = 225. The single-precision result falls just short of that and
    // is cut to 224.
    EXPECT_EQ(StraightOverWeightTable[153][51], 224);
    EXPECT_EQ(StraightOverWeightTable[30][68], 84);
    EXPECT_EQ(StraightOverWeightTable[255][2], 254);
}

// Edge values of the two blend tables.
TEST(KernelTables, BlendTableEdges) {
    InitBlendTables();
    for (int c = 0; c < 256; ++c) {
        // A factor of 255 must return the value unchanged. Scaling by a shift would not: 255 × 255
        // >> 8 = 254.
        EXPECT_EQ(ScaleTable[255][c], c);
        EXPECT_EQ(ScaleTable[c][0], 0);
        EXPECT_EQ(InverseScaleTable[0][c], c);
        EXPECT_EQ(InverseScaleTable[255][c], 0);
    }
}

}  // namespace
