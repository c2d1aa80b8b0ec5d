/*
 * Checks that numbers are read from the front of a text and that doubles are written with six
 * decimals. Two tables feed the parsers blanks, signs, trailing text, empty input and out-of-range
 * values. The last test does both conversions while a locale with a decimal comma is set.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "foundation/decimal_text.h"

namespace {

TEST(DecimalTextTest, LeadingIntegers) {
    // An integer too large for 32 bits stops at INT32_MAX or INT32_MIN, and a sign must touch its
    // digits, so "- 1" gives 0.
    const std::pair<const char*, int32_t> cases[] = {
        {"12", 12}, {"  -3x", -3}, {"+7", 7}, {"abc", 0}, {"", 0}, {"- 1", 0}, {"1.9", 1},
        {"99999999999", INT32_MAX}, {"-99999999999", INT32_MIN}, {"-2147483648", INT32_MIN},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseLeadingInt(text), value);
    }
}

TEST(DecimalTextTest, LeadingReals) {
    const std::pair<const char*, double> cases[] = {
        {"+.5", 0.5}, {" -2.25e1z", -22.5}, {"1e5", 1e5}, {"x1", 0}, {"", 0}, {"+-1", 0}, {"3.", 3},
        {"1e-400", 0},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        EXPECT_DOUBLE_EQ(ParseLeadingDouble(text), value);
    }
    EXPECT_TRUE(std::isinf(ParseLeadingDouble("1e400")));
}

TEST(DecimalTextTest, FixedSixDecimals) {
    EXPECT_EQ(FormatFixed6(1.5), "1.500000");
    EXPECT_EQ(FormatFixed6(-0.25), "-0.250000");
    EXPECT_EQ(FormatFixed6(0), "0.000000");
}

// A locale whose decimal separator is a comma changes nothing.
TEST(DecimalTextTest, TheLocaleDoesNotMatter) {
    const char* chosen = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
        if (std::setlocale(LC_ALL, name)) {
            chosen = name;
            break;
        }
    if (!chosen) GTEST_SKIP() << "no locale with a decimal comma is installed";
    // Both results are taken under the chosen locale and compared after "C" is back.
    const double parsed = ParseLeadingDouble("1.5");
    const std::string formatted = FormatFixed6(2.5);
    std::setlocale(LC_ALL, "C");
    EXPECT_DOUBLE_EQ(parsed, 1.5);
    EXPECT_EQ(formatted, "2.500000");
}

}  // namespace
