#include "imaging/alpha_weight_table.h"

#include <gtest/gtest.h>

namespace {

// For the normal transfer's pair ((255 − o) × 3, o × 3) the weights reduce to
// W = a' × o / 256 and V = 255 − W in every colour byte.
TEST(AlphaWeightTable, NormalPairReducesToTheOpacityWeights) {
    AlphaWeightTable table;
    for (uint32_t o : {1u, 100u, 254u}) {
        table.Prepare((255 - o) * 0x010101u, o * 0x010101u);
        for (uint32_t a = 0; a < 256; ++a) {
            const uint32_t w = (a == 255 ? 256 : a) * o / 256;
            ASSERT_EQ(table.SourceWeight(a), w * 0x010101u) << o << " " << a;
            ASSERT_EQ(table.DestinationWeight(a), (255 - w) * 0x010101u) << o << " " << a;
        }
    }
}

TEST(AlphaWeightTable, ChannelsFollowTheirOwnColours) {
    AlphaWeightTable table;
    table.Prepare(0xFF000000u | 0x00FF8000u, 0x00204080u);  // fourth bytes do not count
    EXPECT_EQ(table.SourceWeight(255), 0x00204080u);
    EXPECT_EQ(table.DestinationWeight(255), 0x00FF8000u);
    EXPECT_EQ(table.SourceWeight(0), 0u);
    EXPECT_EQ(table.DestinationWeight(0), 0x00FFFFFFu);
    // Green: 255 − 128 × (255 − 0x80) / 256 = 192; blue: 255 − 127 = 128.
    EXPECT_EQ(table.DestinationWeight(128), 0x00FFC080u);
    table.Prepare(0, 0x00FFFFFFu);  // a different pair rebuilds
    EXPECT_EQ(table.DestinationWeight(255), 0u);
    EXPECT_EQ(table.SourceWeight(128), 0x007F7F7Fu);
}

}  // namespace
