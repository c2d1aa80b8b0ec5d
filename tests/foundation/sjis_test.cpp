#include "foundation/sjis.h"

#include <gtest/gtest.h>

namespace {

// "ソ" is 0x83 0x5C: its trail byte is '\'. "表" is 0x95 0x5C. "ポ" is 0x83 0x7C: trail '|'.
// "ア" 0x83 0x41 and "ャ" 0x83 0x61 differ only in a trail byte that looks like a letter.
const std::string kSo = "\x83\x5c";
const std::string kPo = "\x83\x7c";
const std::string kA = "\x83\x41";
const std::string kSmallYa = "\x83\x61";

TEST(Sjis, LeadByteRanges) {
    struct Case {
        unsigned byte;
        bool lead;
    } cases[] = {{0x00, false}, {0x41, false}, {0x7F, false}, {0x80, false}, {0x81, true},  {0x9F, true},
                 {0xA0, false}, {0xB1, false}, {0xDF, false}, {0xE0, true},  {0xFC, true},  {0xFD, false}};
    for (const Case& c : cases) EXPECT_EQ(IsSjisLeadByte(uint8_t(c.byte)), c.lead) << std::hex << c.byte;
}

TEST(Sjis, SteppingKeepsTrailBytesWithTheirLead) {
    const std::string text = "a" + kSo + "\\" + kPo + "|";
    EXPECT_EQ(SjisLength(text), 5u);
    EXPECT_EQ(SjisCharSize(text, 1), 2u);
    EXPECT_EQ(SjisCharCode(text, 1), 0x835Cu);
    EXPECT_EQ(FindSjisChar(text, '\\'), 3u);  // not the trail byte at 2
    EXPECT_EQ(FindSjisChar(text, '|'), 6u);   // not the trail byte at 5
    EXPECT_EQ(FindSjisChar(kSo, '\\'), std::string_view::npos);
    EXPECT_EQ(FindSjisCode(text, 0x835C), 1u);
    EXPECT_EQ(FindSjisCode(text, '\\'), 3u);
    EXPECT_EQ(FindSjisCode(text, 0x837C, 2), 4u);
    EXPECT_EQ(FindSjisCode(text, 0x5C5C), std::string_view::npos);  // never across two characters
    // A lead byte as the last byte stands alone; the end has size and code 0.
    const std::string cut = "x\x83";
    EXPECT_EQ(SjisCharSize(cut, 1), 1u);
    EXPECT_EQ(NextSjisChar(cut, 1), 2u);
    EXPECT_EQ(SjisCharSize(cut, 2), 0u);
    EXPECT_EQ(SjisCharCode(cut, 2), 0u);
}

TEST(Sjis, FoldingLeavesTrailBytesAlone) {
    EXPECT_EQ(ToLowerSjis("ABC" + kA + "Z"), "abc" + kA + "z");
    EXPECT_EQ(ToUpperSjis("abc" + kSmallYa + "z"), "ABC" + kSmallYa + "Z");
    EXPECT_NE(CompareNoCaseSjis(kA, kSmallYa), 0);
    EXPECT_TRUE(EqualsNoCaseSjis("Save/" + kA, "sAVE/" + kA));
}

TEST(Sjis, CompareNoCaseOrdersByFoldedBytes) {
    struct Case {
        std::string a, b;
        int sign;
    } cases[] = {
        {"abc", "ABC", 0}, {"abc", "abd", -1}, {"ab", "abc", -1}, {"b", "A", 1},
        {"_", "a", -1},  // letters fold to lower case, so '_' (0x5F) sorts before them
        {"", "", 0},       {kSo, kPo, -1},     {"\x83", "\x83\x41", -1},
    };
    for (const Case& c : cases) {
        const int got = CompareNoCaseSjis(c.a, c.b);
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
        const int back = CompareNoCaseSjis(c.b, c.a);
        EXPECT_EQ((back > 0) - (back < 0), -c.sign);
    }
}

TEST(Sjis, WildcardsMatchWholeCharacters) {
    struct Case {
        std::string pattern, name;
        bool match;
    } cases[] = {
        {"*.dll", "loader.dll", true},
        {"*.dll", "loader.dll.bak", false},
        {"LOADER.DLL", "loader.dll", true},
        {"load?r.dll", "loader.dll", true},
        {"*", "", true},
        {"?", "", false},
        {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXbYY", false},
        {"?.txt", kSo + ".txt", true},  // '?' takes both bytes of a character
        {"??.txt", kSo + ".txt", false},
        {kSo + "*", kSo + "abc", true},
        {"*\\*", kSo + "x", false},  // the trail byte is not a '\'
        {kA + "*", kSmallYa + "x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchWildcardSjis(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
}

TEST(Sjis, TextIsFoundAndCutOnCharacterBoundaries) {
    const std::string ah = "\x82\xA0";  // HIRAGANA A
    // A trail byte and the next lead byte are no match, nor is a trail byte alone.
    EXPECT_EQ(FindSjisText(ah + ah, "\xA0\x82"), std::string_view::npos);
    EXPECT_EQ(FindSjisText(kSo + "x", "\\"), std::string_view::npos);
    EXPECT_EQ(FindSjisText("x" + kSo + ah, kSo + ah), 1u);
    EXPECT_EQ(FindSjisText(ah, ""), 0u);
    EXPECT_EQ(FindSjisText(ah, ah + ah), std::string_view::npos);

    EXPECT_EQ(CutSjis(ah + ah + ah + ah, 6), ah + ah + ah);
    EXPECT_EQ(CutSjis("a" + ah + ah + ah, 6), "a" + ah + ah);  // the last character does not fit whole
    EXPECT_EQ(CutSjis("ab", 6), "ab");
    EXPECT_EQ(CutSjis("", 6), "");
}

TEST(Sjis, ConversionAtTheEdge) {
    EXPECT_EQ(SjisToUtf8(kSo + "A"), std::optional<std::string>("\xe3\x82\xbd" "A"));
    EXPECT_EQ(Utf8ToSjis("\xe3\x83\x9d|"), std::optional<std::string>(kPo + "|"));
    EXPECT_FALSE(SjisToUtf8("\x83").has_value());
}

}  // namespace
