/*
 * Pins down how a "$" command line is split into a name and parameters, and how a plain comma list
 * is cut. The parser's rules sit in one table of cases that a single parameterised test walks
 * through. Separate tests cover text that is no command and very long parameters. SplitList is the
 * simpler of the two: it knows no quotes, escapes or trimming.
 */
#include "scenario/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct CommandCase {
    // gtest builds the test's name from this, so it must be unique and hold only letters, digits
    // and underscores.
    const char* label;  // the case's name in the test list
    const char* text;
    GResult status;
    const char* name;
    // The parameters expected after the call. On a format error these are the ones completed
    // before it; the broken one is not among them.
    std::vector<std::string> params;
};

class ParseCommandLineTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(ParseCommandLineTest, SplitsNameAndParameters) {
    const CommandCase& c = GetParam();
    // Filled beforehand to show that the parser replaces both the name and the old parameters,
    // also when it ends in a format error.
    SequenceCommand out{"stale", {"stale"}};
    EXPECT_EQ(ParseCommandLine(c.text, out), c.status);
    EXPECT_EQ(out.name, c.name);
    EXPECT_EQ(out.params, c.params);
}

// A blank or a comma can end a parameter. In "x",y the closing quote already ended the first one,
// so the comma ends an empty second and y becomes the third. A comma at the very end adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCommandLineTest,
    ::testing::Values(
        CommandCase{"NameOnly", "$go", kGOk, "$go", {}}, CommandCase{"TrailingBlanks", "$go   ", kGOk, "$go", {}},
        CommandCase{"OneParameter", "$go start", kGOk, "$go", {"start"}},
        // Plain parameters lose leading blanks and keep trailing ones.
        CommandCase{"PlainParameters", "$f a, b ,c", kGOk, "$f", {"a", "b ", "c"}},
        CommandCase{"QuotedParameter", "$f \"a, b \" c", kGOk, "$f", {"a, b ", "c"}},
        // A comma right after a quoted parameter starts an empty one.
        CommandCase{"CommaAfterQuote", "$f \"x\",y", kGOk, "$f", {"x", "", "y"}},
        CommandCase{"EscapedQuote", "$f \"x\\\"y\"", kGOk, "$f", {"x\"y"}},
        CommandCase{"EscapedComma", "$f a\\,b", kGOk, "$f", {"a,b"}},
        CommandCase{"TrailingComma", "$f a,", kGOk, "$f", {"a"}},
        CommandCase{"LeadingComma", "$f ,a", kGOk, "$f", {"", "a"}},
        // A double-byte character whose trail byte is a backslash stays whole (\x83\x5C).
        CommandCase{"TrailByteBackslash", "$f \x83\x5C,b", kGOk, "$f", {"\x83\x5C", "b"}},
        CommandCase{"QuotedTrailByteBackslash", "$f \"\x83\x5C\"", kGOk, "$f", {"\x83\x5C"}},
        // Format errors keep what was read before them.
        CommandCase{"UnclosedQuote", "$f \"open", kGFormatError, "$f", {}},
        CommandCase{"QuoteInsidePlain", "$f one, a\"b", kGFormatError, "$f", {"one"}},
        CommandCase{"EscapeAtTheEnd", "$f \"x\\", kGFormatError, "$f", {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ParseCommandLine, TextWithoutDollarFailsAndLeavesOutAlone) {
    // Here the old contents must survive, unlike after a format error.
    SequenceCommand out{"kept", {"kept"}};
    EXPECT_EQ(ParseCommandLine("go start", out), kGFail);
    EXPECT_EQ(ParseCommandLine(nullptr, out), kGFail);
    EXPECT_EQ(out.name, "kept");
    EXPECT_EQ(out.params, std::vector<std::string>{"kept"});
}

TEST(ParseCommandLine, LongParametersAreKeptWhole) {
    const std::string longParam(5000, 'x');
    SequenceCommand out;
    ASSERT_EQ(ParseCommandLine(("$f " + longParam + ",y").c_str(), out), kGOk);
    ASSERT_EQ(out.params.size(), 2u);
    EXPECT_EQ(out.params[0], longParam);
}

TEST(SplitList, CutsAtEveryCommaKeepingEmptyPieces) {
    // A list always has one piece more than it has commas, so "" gives one empty piece and "a,"
    // gives two, where ParseCommandLine would drop the last.
    const struct {
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {" a , b", {" a ", " b"}},
        {"\"q,r\"", {"\"q", "r\""}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitList(c.text), c.pieces) << c.text;
}

}  // namespace
