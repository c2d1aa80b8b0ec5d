// The gallery's arithmetic: completion shares, picture groups and the viewer's easing.
#include <gtest/gtest.h>

#include "screens/gallery/cg_group.h"
#include "screens/gallery/interpolate_position.h"

namespace {

// The share is rounded down: 3 of 40 is 7.5 and gives 7, and 199 of 200 gives 99, so 100 is left
// for a complete set. A total of 0 gives 0 rather than a division by zero. With four billion, done
// * 100 no longer fits 32 bits, so the product needs a wider type.
TEST(GalleryPartsTest, CompletionIsWholePercentAndFullOnlyWhenEverythingIsDone) {
    const struct {
        uint32_t done, total;
        int32_t percent;
    } cases[] = {{0, 0, 0}, {0, 7, 0}, {3, 40, 7}, {2, 7, 28}, {199, 200, 99}, {999, 1000, 99},
                 {200, 200, 100}, {4000000000u, 4000000000u, 100}, {3999999999u, 4000000000u, 99}};
    for (const auto& c : cases) EXPECT_EQ(CompletionPercent(c.done, c.total), c.percent) << c.done << "/" << c.total;
}

// The pictures may come in any order; the expected groups are in ascending order.
struct GroupCase {
    const char* name;
    std::vector<int32_t> numbers;
    std::vector<int32_t> seen;
    // Per group: its pictures, then whether any and whether all were seen.
    std::vector<std::vector<int32_t>> groups;
    std::vector<std::pair<bool, bool>> looks;
};

// A group holds the numbers with the same tens, so 19 and 20 are parted, and has at most ten
// slots: twelve pictures numbered 3 give a group of ten and one of two.
TEST(GalleryPartsTest, PicturesGroupByTensAndAGroupIsAllSeenOnlyWhenEveryPictureIs) {
    const std::vector<int32_t> tens = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    const GroupCase cases[] = {
        {"nothing", {}, {}, {}, {}},
        {"partly seen", {12, 10, 11}, {11}, {{10, 11, 12}}, {{true, false}}},
        {"19 and 20 apart", {19, 20, 10}, {10, 19, 20}, {{10, 19}, {20}}, {{true, true}, {true, true}}},
        // The tenth picture counts as much as the others.
        {"tenth unseen", tens, {10, 11, 12, 13, 14, 15, 16, 17, 18}, {tens}, {{true, false}}},
        {"all ten", tens, tens, {tens}, {{true, true}}},
        // Picture 0 fills a slot like any other number.
        {"picture 0", {0, 1}, {1}, {{0, 1}}, {{true, false}}},
        {"none seen", {5}, {}, {{5}}, {{false, false}}},
        // Names that read as the same number never overfill a group.
        {"repeats", std::vector<int32_t>(12, 3), {3}, {std::vector<int32_t>(10, 3), {3, 3}}, {{true, true}, {true, true}}},
    };
    for (const GroupCase& c : cases) {
        const auto seen = [&](int32_t n) { return std::find(c.seen.begin(), c.seen.end(), n) != c.seen.end(); };
        const std::vector<CgGroup> groups = GroupCgPictures(c.numbers, seen);
        ASSERT_EQ(groups.size(), c.groups.size()) << c.name;
        for (size_t i = 0; i < groups.size(); ++i) {
            // Only the first count entries of numbers are pictures of the group.
            const std::vector<int32_t> held(groups[i].numbers.begin(), groups[i].numbers.begin() + groups[i].count);
            EXPECT_EQ(held, c.groups[i]) << c.name;
            EXPECT_EQ(groups[i].AnySeen(), c.looks[i].first) << c.name;
            EXPECT_EQ(groups[i].AllSeen(), c.looks[i].second) << c.name;
            // Bit k of the seen mask belongs to slot k, not to the picture's last digit.
            for (int32_t k = 0; k < groups[i].count; ++k)
                EXPECT_EQ((groups[i].seen >> k) & 1, seen(held[size_t(k)]) ? 1u : 0u) << c.name << " slot " << k;
        }
    }
}

// The time is held within 0 to 300, and the way covered is 1 - (1 - t/300)², fast at first. At 75
// that is 0.4375, so 400 gives 175; at 150 it is 0.75, so a move from -600 to 0 stands at -150. At
// 299 the fraction is cut towards zero, giving -99, and the end is reached at 300.
TEST(GalleryPartsTest, AMoveEasesOutFromItsStartToItsEnd) {
    const struct {
        int32_t t, from, to, at;
    } cases[] = {{-5, 0, -100, 0},  {0, 0, -100, 0},     {150, 0, -100, -75}, {299, 0, -100, -99},
                 {300, 0, -100, -100}, {900, 0, -100, -100}, {150, 40, 40, 40},  {150, -600, 0, -150},
                 {75, 0, 400, 175}};
    for (const auto& c : cases) EXPECT_EQ(InterpolatePosition(300, c.t, c.from, c.to), c.at) << c.t << " " << c.to;
}

}  // namespace
