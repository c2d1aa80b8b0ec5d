/*
 * Checks the table of key states behind the Windows-style asynchronous key query: a bit for "down
 * now" and a bit for "pressed since the last read". Press and Release take a generic code and a
 * sided one, with 0 where a key has no sides.
 */
#include "platform/key_state.h"

#include <gtest/gtest.h>

#include "platform/virtual_keys.h"

namespace {

using namespace win;

TEST(KeyState, DownBitAndPressedSinceBitWhichTheReadClears) {
    platform::KeyState keys;
    EXPECT_EQ(keys.GetAsync('A'), 0);
    keys.Press('A', 0);
    // 0x8001 is the down bit 0x8000 plus the pressed bit 1; this read clears the latter, so the
    // next gives 0x8000.
    EXPECT_EQ(static_cast<uint16_t>(keys.GetAsync('A')), 0x8001);
    EXPECT_EQ(static_cast<uint16_t>(keys.GetAsync('A')), 0x8000);
    // A tap between two reads is still seen once.
    keys.Release('A', 0);
    keys.Press('B', 0);
    keys.Release('B', 0);
    EXPECT_EQ(keys.GetAsync('A'), 0);
    EXPECT_EQ(keys.GetAsync('B'), 1);
    EXPECT_EQ(keys.GetAsync('B'), 0);
}

TEST(KeyState, GenericModifierStaysDownWhileEitherSideIs) {
    platform::KeyState keys;
    keys.Press(VK_SHIFT, VK_LSHIFT);
    keys.Press(VK_SHIFT, VK_RSHIFT);
    keys.Release(VK_SHIFT, VK_LSHIFT);
    EXPECT_TRUE(keys.IsDown(VK_SHIFT));
    EXPECT_FALSE(keys.IsDown(VK_LSHIFT));
    EXPECT_TRUE(keys.IsDown(VK_RSHIFT));
    keys.Release(VK_SHIFT, VK_RSHIFT);
    EXPECT_FALSE(keys.IsDown(VK_SHIFT));
}

TEST(KeyState, CodesOutsideTheTableReadZeroAndReleaseAllClearsDown) {
    platform::KeyState keys;
    EXPECT_EQ(keys.GetAsync(256), 0);
    // The largest 32-bit code must fail the range check as well, not wrap to a valid index.
    EXPECT_EQ(keys.GetAsync(0xFFFFFFFF), 0);
    EXPECT_FALSE(keys.IsDown(300));
    keys.Press(VK_MENU, VK_LMENU);
    keys.ReleaseAll();
    EXPECT_FALSE(keys.IsDown(VK_MENU));
    EXPECT_FALSE(keys.IsDown(VK_LMENU));
}

}  // namespace
