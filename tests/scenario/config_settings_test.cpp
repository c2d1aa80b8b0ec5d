/*
 * Checks the default settings and the functions that turn a setting into a value the runtime can
 * use. Defaults are looked up by path in a node tree, and their stored type matters as well as
 * their value. The conversions take volume levels as numbers, and CPU share and mouse hiding as
 * texts that must match exactly.
 */
#include "scenario/config_settings.h"

#include <gtest/gtest.h>

#include "foundation/cdb_data.h"
#include "runtime/ig_font.h"
#include "scenario/cdb_read.h"

namespace {

TEST(ConfigSettings, DefaultsAreTextsExceptTheNumbers) {
    const ref_ptr<IGCDBNode> defaults = MakeConfigDefaults();
    const struct {
        const char* key;
        const char* text;
    } texts[] = {
        {"screen/mouse_hide", "5sec"},        {"screen/textfont", kDefaultFontFace},
        {"system/cpu_share", "0"},            {"system/max_save/history", "100"},
        {"system/max_save/autosave", "20"},   {"key_config/right_button", "window_hide"},
        {"key_config/middle_button", "autoplay"}, {"screen/textwindow", "window1"},
    };
    for (const auto& t : texts) EXPECT_EQ(FindCDBString(defaults.Get(), t.key), t.text) << t.key;
    const struct {
        const char* key;
        int32_t value;
    } numbers[] = {{"avg/autoplay_speed", 0}, {"volume/master", 0}, {"volume/bgm", -4}, {"volume/se", -2}, {"volume/voice", -2}};
    for (const auto& n : numbers) {
        IGCDBData* item = defaults->FindData(n.key);
        ASSERT_NE(item, nullptr) << n.key;
        // The type is checked apart from the value: system/cpu_share above is the text "0", while
        // these must be stored as numbers.
        EXPECT_EQ(item->GetType(), kCDBLong) << n.key;
        EXPECT_EQ(FindCDBLong(defaults.Get(), n.key), n.value) << n.key;
    }
    // Set only when asked for: the screen mode by the configuration screen, mute by its request.
    EXPECT_EQ(defaults->FindData("screen/screen"), nullptr);
    EXPECT_EQ(defaults->FindData("volume/mute"), nullptr);
}

// The level is first held between -10 and 0, then the volume is -50 times its square: -4 gives -50
// * 16 = -800, and -20 counts as -10 and gives -5000.
TEST(ConfigSettings, VolumeLevelsAreClampedAndSquared) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 0},     {-1, -50},    {-4, -800},   {-2, -200},
                                                 {-10, -5000}, {3, 0},      {-20, -5000}};
    for (const auto& [level, volume] : cases) EXPECT_EQ(VolumeOfLevel(level), volume) << level;
}

TEST(ConfigSettings, CpuShareAndMouseHidingKnowTheirValuesOnly) {
    const struct {
        const char* value;
        uint32_t active;
        uint32_t inactive;
    } shares[] = {{"-2", 50, 100}, {"-1", 15, 50}, {"0", 5, 20}, {"1", 5, 10}, {"2", 0, 5}, {"max", 0, 0}};
    for (const auto& s : shares) {
        const std::optional<FramePeriods> periods = FramePeriodsForCpuShare(s.value);
        ASSERT_TRUE(periods) << s.value;
        EXPECT_EQ(periods->activeMs, s.active) << s.value;
        EXPECT_EQ(periods->inactiveMs, s.inactive) << s.value;
    }
    // Matching is exact in case and blanks, and an unknown value gives an empty result instead of
    // a default, which leaves the choice to the caller.
    for (const char* other : {"", "3", "MAX", " 0"}) EXPECT_FALSE(FramePeriodsForCpuShare(other)) << other;

    // "disable" gives a delay of 0, which is not the same as the empty result for an unknown text;
    // the comparison would fail on an empty one.
    const std::pair<const char*, int32_t> hides[] = {{"2sec", 2000}, {"5sec", 5000}, {"10sec", 10000}, {"disable", 0}};
    for (const auto& [value, ms] : hides) EXPECT_EQ(AutoHideDelayFor(value), ms) << value;
    for (const char* other : {"", "1sec", "Disable"}) EXPECT_FALSE(AutoHideDelayFor(other)) << other;
}

}  // namespace
