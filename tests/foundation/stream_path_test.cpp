/*
 * Tests path helpers on Shift-JIS text, where the second byte of a character can equal '\' or '|'
 * and must not count as a separator. They cover merging separators, splitting off components,
 * cutting at the last bar and spotting a path that stops halfway through a character.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/stream_path.h"

namespace {

// A leading run of two or more separators becomes "//", which keeps server paths distinct from
// "/a"; later runs become one slash.
TEST(StreamPathTest, NormalisePathMergesSeparatorRuns) {
    const std::pair<const char*, const char*> cases[] = {
        {"a/b", "a/b"},
        {"a\\\\b//c\\", "a/b/c/"},
        {"data\\x.dat//PIC\\A.PNG", "data/x.dat/PIC/A.PNG"},
        {"//server/a", "//server/a"},
        {"\\\\\\a", "//a"},
        {"/a", "/a"},
        {"\x83\x5c\\x", "\x83\x5c/x"},  // a trail byte equal to '\' stays
        {"", ""},
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(NormalisePath(in), out);
    }
}

TEST(StreamPathTest, SplitFirstComponentKeepsTheSeparatorThatFollows) {
    std::string rest = "//srv/a/\x83\x5c/b";
    std::string component;
    std::vector<std::string> parts;
    while (SplitFirstComponent(rest, component)) parts.push_back(component);
    // Joined together, the parts give back the input, as no separator is dropped.
    EXPECT_EQ(parts, (std::vector<std::string>{"//srv/", "a/", "\x83\x5c/", "b"}));
    EXPECT_TRUE(rest.empty());
}

TEST(StreamPathTest, OnlyTheTextAfterTheLastBarCounts) {
    EXPECT_EQ(AfterLastBar("A|B/c.png"), "B/c.png");
    EXPECT_EQ(AfterLastBar("a|b|c"), "c");
    EXPECT_EQ(AfterLastBar("\x83|x"), "\x83|x");  // '|' as a trail byte
    EXPECT_EQ(AfterLastBar("plain"), "plain");
}

TEST(StreamPathTest, APathMayEndInsideADoubleByteCharacter) {
    EXPECT_TRUE(EndsInLeadByte("abc\x83"));
    EXPECT_FALSE(EndsInLeadByte("abc\x83\x40"));
    // Looking at the last byte alone would get this wrong; characters have to be followed from the
    // start.
    EXPECT_FALSE(EndsInLeadByte("\x83\x83"));  // a whole character whose trail byte is a lead byte
    EXPECT_FALSE(EndsInLeadByte(""));
}

}  // namespace
