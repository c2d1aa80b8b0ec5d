/*
 * Checks that EnsureTrailingSeparator completes a folder path in place, judging the last whole
 * Shift-JIS character and not the last byte.
 */
#include "foundation/trailing_separator.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TrailingSeparatorTest, AddsABackslashOnlyWhereTheFolderHasNoSeparator) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"save", "save\\"},
        {"save/", "save/"},
        {"save\\", "save\\"},
        // The trail byte of 表 is '\': still no separator.
        {"\x95\x5C", "\x95\x5C\\"},
        {"\x95\x5C\\", "\x95\x5C\\"},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        EnsureTrailingSeparator(text);
        EXPECT_EQ(text, c.out) << c.in;
        // Empty text is exempt because it stays empty and so has no separator.
        EXPECT_TRUE(c.in.empty() || EndsWithSeparator(text)) << c.in;
    }
}

}  // namespace
