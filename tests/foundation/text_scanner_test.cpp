/*
 * Pins how GLibTextScanner walks Shift-JIS text: the position moves by whole characters, so a
 * second byte that looks like ASCII neither ends a search nor folds like a letter. Several tests
 * check the offset from GetStart as well as the result, because failing calls differ in whether
 * they keep the position or move it. The second constructor argument decides whether the scanner
 * reads the caller's buffer in place or holds its own copy, which copies of the scanner share.
 */
#include "foundation/text_scanner.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(TextScanner, ReadUntilNeverStopsAtATrailByte) {
    // The literal is split because a hex escape takes every hex digit after it; joined, \x5cA
    // would be one escape.
    const char text[] = "\x83\x5c" "A";  // a character whose trail byte is '\', then A
    GLibTextScanner scanner(text, false);
    // Starts non-empty to show that a failed search clears the output.
    std::string out = "old";
    EXPECT_EQ(scanner.ReadUntil("\\", out, true), kGFail);
    EXPECT_EQ(scanner.GetPosition(), text);
    EXPECT_TRUE(out.empty());

    GLibTextScanner pipe("\x83\x7c|x", false);  // trail byte '|', then a real '|'
    EXPECT_EQ(pipe.ReadUntilString("|", true), "\x83\x7c");
    EXPECT_EQ(pipe.PeekChar(), uint32_t('|'));
}

TEST(TextScanner, ReadUntilLeavesTheTerminator) {
    GLibTextScanner scanner("ab]]cd", false);
    std::string out;
    EXPECT_EQ(scanner.ReadUntil("]]", out, true), kGOk);
    EXPECT_EQ(out, "ab");
    EXPECT_EQ(scanner.PeekChar(), uint32_t(']'));
    // The two-byte terminator stays unread, so the caller has to step over it.
    EXPECT_EQ(scanner.GetPosition() - scanner.GetStart(), 2);

    GLibTextScanner upper("xEND", false);
    EXPECT_EQ(upper.ReadUntilString("end", false), "x");
    EXPECT_EQ(upper.ReadUntilString("zz", true), "");  // not found: empty, position kept
    EXPECT_EQ(upper.GetPosition() - upper.GetStart(), 1);
    GLibTextScanner empty("", false);
    EXPECT_EQ(empty.ReadUntil("x", out, true), kGFail);
}

TEST(TextScanner, MatchFoldsOnlySingleByteLetters) {
    struct Case {
        const char* text;
        const char* word;
        bool caseSensitive;
        bool match;
        int after;  // position after the call
    } cases[] = {
        {"ABCdef", "abc", false, true, 3},
        {"ABCdef", "abc", true, false, 0},
        {"abc", "", true, true, 0},
        {"ab", "abc", false, false, 0},           // the word runs past the end
        {"\x83\x41x", "\x83\x61", false, false, 0},  // trail bytes 'A' and 'a' are different characters
        {"\x83\x41x", "\x83\x41X", false, true, 3},
    };
    // In the last case the double-byte character must match exactly and only x folds to X, so the
    // position moves 2 + 1 = 3 bytes. A failed match leaves it at 0.
    for (const Case& c : cases) {
        GLibTextScanner scanner(c.text, false);
        EXPECT_EQ(scanner.Match(c.word, c.caseSensitive), c.match) << c.text << " / " << c.word;
        EXPECT_EQ(scanner.GetPosition() - scanner.GetStart(), c.after) << c.text << " / " << c.word;
    }
}

TEST(TextScanner, ReadInt) {
    struct Case {
        const char* text;
        GResult result;
        int32_t value;
        int after;
    } cases[] = {
        {"  -42x", kGOk, -42, 5},
        {"+", kGFail, 0, 1},
        {"\n\t7", kGOk, 7, 3},
        {"4294967297", kGOk, 1, 10},  // wraps like 32-bit arithmetic
        {"-2147483648", kGOk, int32_t(0x80000000u), 11},
        {"x", kGFail, 0, 0},
    };
    for (const Case& c : cases) {
        GLibTextScanner scanner(c.text, false);
        // The 99 shows that "+" and "x" write 0 although they fail; "+" also uses up its sign.
        int32_t value = 99;
        EXPECT_EQ(scanner.ReadInt(value), c.result) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(scanner.GetPosition() - scanner.GetStart(), c.after) << c.text;
    }
    // When blanks run to the end, ReadInt fails without writing its output.
    GLibTextScanner blanks("   ", false);
    int32_t untouched = 99;
    EXPECT_EQ(blanks.ReadInt(untouched), kGFail);
    EXPECT_EQ(untouched, 99);
}

TEST(TextScanner, SkipSpacesAndLineBreaks) {
    GLibTextScanner only(" \r\n \t", false);
    // Outside single-line mode line breaks count as spaces, and running into the end is a failure
    // even though the position has moved.
    EXPECT_EQ(only.SkipSpaces(), kGFail);
    EXPECT_TRUE(only.IsEnd());

    GLibTextScanner line(" \t\nx", false);
    // In single-line mode the skip stops at the line break, which SkipLineBreaks must then take.
    line.SetSingleLine(true);
    EXPECT_EQ(line.SkipSpaces(), kGOk);
    EXPECT_EQ(line.PeekChar(), uint32_t('\n'));
    EXPECT_TRUE(line.SkipLineBreaks());
    EXPECT_FALSE(line.SkipLineBreaks());
    EXPECT_EQ(line.PeekCharString(), "x");
}

TEST(TextScanner, NextStepsWholeCharactersAndStopsAtTheEnd) {
    const char text[] = "a\x82\xa0" "\x83";  // a, a double-byte character, a lone lead byte
    GLibTextScanner scanner(text, false);
    EXPECT_EQ(scanner.PeekCharString(), "a");
    scanner.Next();
    // The lead byte becomes the high byte: 0x82 and 0xA0 give 0x82A0.
    EXPECT_EQ(scanner.PeekChar(), 0x82A0u);
    EXPECT_EQ(scanner.PeekCharString(), "\x82\xa0");
    scanner.Next();
    EXPECT_EQ(scanner.PeekChar(), 0x83u);  // the lead byte before the zero byte stands alone
    scanner.Next();
    EXPECT_TRUE(scanner.IsEnd());
    // The steps are 1 + 2 + 1 bytes, which ends on the terminating zero; a further Next stays
    // there.
    EXPECT_EQ(scanner.GetPosition(), text + 4);
    scanner.Next();
    EXPECT_EQ(scanner.GetPosition(), text + 4);
    EXPECT_EQ(scanner.PeekChar(), 0u);
    EXPECT_EQ(scanner.PeekCharString(), "");
    GLibTextScanner none(nullptr, false);
    EXPECT_TRUE(none.IsEnd());
    EXPECT_EQ(none.PeekCharString(), "");
}

TEST(TextScanner, CopiesOutliveTheCallersTextAndShareTheOwnCopy) {
    auto text = std::make_unique<std::string>("xy");
    auto scanner = std::make_unique<GLibTextScanner>(text->c_str(), true);
    text.reset();
    // Postfix ++ returns a scanner still at x while the original moves on to y.
    GLibTextScanner before = (*scanner)++;
    EXPECT_EQ(before.PeekChar(), uint32_t('x'));
    EXPECT_EQ(scanner->PeekChar(), uint32_t('y'));
    scanner.reset();  // the copy keeps the shared text alive
    before.Next();
    EXPECT_EQ(before.PeekCharString(), "y");

    ASSERT_EQ(before.Load("z", false), kGOk);
    EXPECT_EQ(before.PeekChar(), uint32_t('z'));
}

}  // namespace
