/*
 * Feeds short texts to ParseMarkupTags and compares the tag names, the attributes and the error
 * number. Good input goes through the Parse helper; broken input calls the parser directly to see
 * which tags survive.
 */
#include "scenario/markup_tag.h"

#include <gtest/gtest.h>

#include "scenario/command_line.h"

namespace {

// The error starts at -1, and -1 is also the default expectation, so a successful parse must leave
// that value behind.
std::vector<MarkupTag> Parse(const char* text, GResult expected = kGOk, int32_t expectedError = -1) {
    std::vector<MarkupTag> tags;
    int32_t error = -1;
    EXPECT_EQ(ParseMarkupTags(text, tags, error), expected) << text;
    EXPECT_EQ(error, expectedError) << text;
    return tags;
}

TEST(MarkupTag, ReadsTagsWithEveryValueForm) {
    const auto tags = Parse(" <shake time=300 dir='x y' label=\"a>b\" loop>\r\n\t<fade>");
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].name, "shake");
    // A key without a value reads as "true", and a '>' inside quotes does not close the tag.
    const std::map<std::string, std::string> expected = {
        {"time", "300"}, {"dir", "x y"}, {"label", "a>b"}, {"loop", "true"}};
    EXPECT_EQ(tags[0].attributes, expected);
    EXPECT_EQ(tags[1].name, "fade");
    EXPECT_TRUE(tags[1].attributes.empty());
}

TEST(MarkupTag, LaterValueOfAKeyWinsAndBackslashEscapes) {
    // The second value of a is quoted and holds an escaped quote, giving 2\"3 in source form; in
    // the bare value of b the backslash keeps the blank from ending it.
    const auto tags = Parse("<t a=1 a=\"2\\\"3\" b=x\\ y>");
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].attributes.at("a"), "2\"3");
    EXPECT_EQ(tags[0].attributes.at("b"), "x y");
}

TEST(MarkupTag, DoubleByteCharactersNeverEndATokenEarly) {
    // \x83\x5C has a backslash as its trail byte, \x81\x84 is a full-width '>'.
    const auto tags = Parse("<\x83\x5C v=\x81\x84\x83\x5C>");
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].name, "\x83\x5C");
    EXPECT_EQ(tags[0].attributes.at("v"), "\x81\x84\x83\x5C");
}

TEST(MarkupTag, EmptyOrBlankTextGivesNothing) {
    EXPECT_TRUE(Parse("").empty());
    EXPECT_TRUE(Parse(" \r\n\t").empty());
    // A null text counts as empty text, not as an error.
    EXPECT_TRUE(Parse(nullptr).empty());
}

TEST(MarkupTag, EachFormatErrorHasItsNumberAndKeepsEarlierTags) {
    // The number tells where the text broke off: an open double quote gives 6, and one backslash
    // more gives 7.
    const struct {
        const char* text;
        int32_t error;
    } cases[] = {
        {"x", 0},         {"< >", 1},          {"<abc", 2},         {"<a b", 4},      {"<a b=\"x", 6},
        {"<a b=\"x\\", 7}, {"<a b='x", 8},      {"<a b='\\", 9},     {"<a b=x", 10},  {"<a b=x\\", 11},
        {"<a b ", 12},    {"<a b=", 10},
    };
    for (const auto& c : cases) {
        std::vector<MarkupTag> tags;
        int32_t error = -1;
        // The complete tag in front must be the only one in the list, which also shows that the
        // broken tag is not added.
        const std::string text = std::string("<ok> ") + c.text;
        EXPECT_EQ(ParseMarkupTags(text.c_str(), tags, error), kGFormatError) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        ASSERT_EQ(tags.size(), 1u) << c.text;
        EXPECT_EQ(tags[0].name, "ok");
    }
}

}  // namespace
