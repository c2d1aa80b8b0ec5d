/*
 * Checks how a page's flag is turned into its waiting behaviour, and how long auto play stays on a
 * text. The mode is read from three trees: the page holds the flag and its read mark, the global
 * tree the skip setting, and the system tree the auto play state. A flag is a list of fields split
 * by commas, with the mode first and a time or a switch after it. Tests set values in the trees
 * and read the mode again after each change.
 */
#include "director/director/page_wait_mode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "foundation/cdb_data.h"
#include "foundation/cdb_node.h"
#include "director_fixture.h"

namespace {

using director_test::Sjis;

// Starts with three empty trees, so a test sets just the values it is about and the rest count as
// absent.
struct Trees {
    ref_ptr<IGCDBNode> page{new GLibCDBNode};
    ref_ptr<IGCDBNode> global{new GLibCDBNode};
    ref_ptr<IGCDBNode> system{new GLibCDBNode};

    void Flag(const char* flag) {
        ASSERT_EQ(page->GetStringData("page_setting/page_skip/pageflag")->SetString(flag), kGOk);
    }
    PageWaitMode Read() { return ReadPageWaitMode(page.Get(), global.Get(), system.Get()); }
};

// fastSkip, cap, autoEvery, waitMs, pageMode, interactive.
PageWaitMode Mode(bool fast, int32_t cap, bool autoEvery, int32_t waitMs, bool pageMode, bool interactive) {
    return {fast, cap, autoEvery, waitMs, pageMode, interactive};
}

struct FlagCase {
    const char* flag;
    PageWaitMode expected;
};

class PageFlagTest : public ::testing::TestWithParam<FlagCase> {};

TEST_P(PageFlagTest, ModeFromFlag) {
    Trees trees;
    trees.Flag(GetParam().flag);
    EXPECT_EQ(trees.Read(), GetParam().expected) << GetParam().flag;
}

// The mode is matched without regard to case and may be shortened, as in "p" or "w". A time can
// follow it directly or after a true or false, but an empty field in between, as in "page,,3000",
// leaves the time at 0. An unknown mode leaves its time unused too.
INSTANTIATE_TEST_SUITE_P(Modes, PageFlagTest,
    ::testing::Values(FlagCase{"", Mode(true, 6, false, 0, true, true)},
                      FlagCase{"page", Mode(true, 6, false, 0, true, true)},
                      FlagCase{"PAGE,3000", Mode(true, 6, false, 3000, true, true)},
                      FlagCase{"page,auto", Mode(true, 6, true, 0, true, true)},
                      FlagCase{"Stop", Mode(true, 1, false, 0, true, true)},
                      FlagCase{"pause", Mode(true, 6, false, 0, false, true)},
                      FlagCase{"p,FALSE,1500", Mode(false, 1, false, 1500, false, true)},
                      FlagCase{"wait", Mode(false, 0, false, 700, true, false)},
                      FlagCase{"w,2000", Mode(false, 0, false, 2000, true, false)},
                      FlagCase{"w,auto", Mode(false, 0, true, 0, true, false)},
                      // A wait without a usable time would never end.
                      FlagCase{"w,0", Mode(false, 0, false, 700, true, false)},
                      FlagCase{"w,-5", Mode(false, 0, false, 700, true, false)},
                      FlagCase{"w,soon", Mode(false, 0, false, 700, true, false)},
                      FlagCase{"auto", Mode(false, 0, true, 0, true, false)},
                      FlagCase{"a,true", Mode(true, 6, true, 0, true, false)},
                      FlagCase{"page,,3000", Mode(true, 6, false, 0, true, true)},
                      FlagCase{"dance,3000", Mode(true, 6, false, 0, true, true)},
                      // Fields are taken as written: a padded mode is no mode.
                      FlagCase{" page,3000", Mode(true, 6, false, 0, true, true)}));

TEST(PageWaitModeTest, OverlongFieldsAreCut) {
    Trees trees;
    // The field is 128 characters long and loses its last one: 124 zeros and "123" remain, which
    // read as 123.
    trees.Flag(("w," + std::string(124, '0') + "1234").c_str());
    EXPECT_EQ(trees.Read().autoWaitMs, 123);
    // A number too large for the type is held at the largest value instead of wrapping round.
    trees.Flag("w,99999999999999");
    EXPECT_EQ(trees.Read().autoWaitMs, INT32_MAX);
    trees.Flag(("page" + std::string(200, 'x')).c_str());
    EXPECT_EQ(trees.Read(), PageWaitMode{});
}

TEST(PageWaitModeTest, FlagOfAnotherTypeLeavesTheStartValues) {
    Trees trees;
    // The flag is stored as a number here, so reading it as a string yields no mode.
    ASSERT_EQ(trees.page->GetLongData("page_setting/page_skip/pageflag")->SetValue(1), kGOk);
    EXPECT_EQ(trees.Read(), PageWaitMode{});
}

TEST(PageWaitModeTest, ReadonlySkipCapsUnreadPagesOnly) {
    Trees trees;
    ASSERT_EQ(trees.global->GetStringData("config/avg/message_skip")->SetString("readonly"), kGOk);
    EXPECT_EQ(trees.Read().skipLevelCap, 2);
    trees.Flag("page");
    // "page" allows 6 and the setting for unread pages 2, and the smaller one wins. "stop" goes
    // down to 1, and once the page is marked as read the 6 applies again.
    EXPECT_EQ(trees.Read().skipLevelCap, 2) << "a mode keeps the lower cap";
    trees.Flag("stop");
    EXPECT_EQ(trees.Read().skipLevelCap, 1);
    ASSERT_EQ(trees.page->GetLongData("page_setting/page_skip/readflag")->SetValue(1), kGOk);
    trees.Flag("page");
    EXPECT_EQ(trees.Read().skipLevelCap, 6);
}

TEST(PageWaitModeTest, AutoPlayTimesInteractivePagesWithoutTheirOwnTime) {
    Trees trees;
    ASSERT_EQ(trees.system->GetLongData("avg/auto_play/state")->SetValue(1), kGOk);
    EXPECT_TRUE(trees.Read().autoWaitEveryPage);
    // A time of the page's own takes precedence over auto play, and a "w" page is not interactive,
    // so neither is timed by it.
    trees.Flag("page,3000");
    EXPECT_FALSE(trees.Read().autoWaitEveryPage);
    trees.Flag("w,2000");
    EXPECT_FALSE(trees.Read().autoWaitEveryPage);
}

// Every text starts from 1700 ms at speed 0 and each character adds its share, so two kana give
// 1700 + 70 + 70 = 1840, as much as one kanji with 140.
TEST(AutoPlayWaitTimeTest, WeighsEachCharacter) {
    EXPECT_EQ(AutoPlayWaitTime("", 0), 1700);
    EXPECT_EQ(AutoPlayWaitTime("A", 0), 1790);
    EXPECT_EQ(AutoPlayWaitTime(Sjis("１").c_str(), 0), 1740);
    EXPECT_EQ(AutoPlayWaitTime(Sjis("、").c_str(), 0), 1750);
    EXPECT_EQ(AutoPlayWaitTime(Sjis("あア").c_str(), 0), 1700 + 70 + 70);
    EXPECT_EQ(AutoPlayWaitTime(Sjis("α").c_str(), 0), 1740);
    EXPECT_EQ(AutoPlayWaitTime(Sjis("─").c_str(), 0), 1750);
    EXPECT_EQ(AutoPlayWaitTime(Sjis("漢").c_str(), 0), 1840);
    EXPECT_EQ(AutoPlayWaitTime("A", -5), 240);
    EXPECT_EQ(AutoPlayWaitTime("A", -50), 240) << "the speed is clamped";
    // The speed is held between -5 and 5, so 9 gives the same time as 5.
    EXPECT_EQ(AutoPlayWaitTime("A", 9), AutoPlayWaitTime("A", 5));
    // A null text counts as an empty one.
    EXPECT_EQ(AutoPlayWaitTime(nullptr, 0), 1700);
}

}  // namespace
