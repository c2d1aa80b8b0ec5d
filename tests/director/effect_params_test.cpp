/*
 * Checks the functions that split effect parameters and macro arguments and tell numbers from
 * other text. Each test runs a table of inputs, and the failure message carries the text
 * concerned. Malformed input counts as much as good input: pairs then give no result at all, while
 * lists report failure but keep the elements read so far.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "director/director/effect_params.h"

namespace {

using Pairs = std::map<std::string, std::string>;
using List = std::vector<std::string>;

TEST(EffectParamsTest, PairsSplitAtEqualsAndAmpersand) {
    struct Case {
        const char* text;
        std::optional<Pairs> expected;
    };
    // Empty text is a valid empty set, but a part without an equals sign spoils the whole text.
    // Only the first equals sign of a part splits it, and a repeated name keeps its last value.
    const Case cases[] = {
        {"", Pairs{}},
        {"rule=wipe.amp&vague=32", Pairs{{"rule", "wipe.amp"}, {"vague", "32"}}},
        {"a=1&a=2", Pairs{{"a", "2"}}},
        {"a=1&", Pairs{{"a", "1"}}},
        {"a=x=y", Pairs{{"a", "x=y"}}},
        {"name", std::nullopt},
        {"a=1&b", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitParamPairs(c.text), c.expected) << c.text;
}

TEST(EffectParamsTest, ListsSplitAtCommasWithQuotedElements) {
    struct Case {
        const char* text;
        bool ok;
        List expected;
    };
    // Blanks are dropped before an element but kept after it, and a closing quote ends the element
    // even without a comma.
    const Case cases[] = {
        {"", true, {""}},
        {"1,2,", true, {"1", "2", ""}},
        {"  1, 2 ,3", true, {"1", "2 ", "3"}},
        {"\"a,b\",c", true, {"a,b", "c"}},
        {"\"ab\"cd", true, {"ab", "cd"}},
        {"1,\"open", false, {"1"}},
        // Double-byte characters stay whole.
        {"\x82\xA0,\x82\xA2", true, {"\x82\xA0", "\x82\xA2"}},
    };
    for (const Case& c : cases) {
        // The old entry shows that the list is cleared first, on failure as well.
        List out{"stale"};
        EXPECT_EQ(SplitParamList(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

TEST(EffectParamsTest, MacroArgumentsStopAtTheFirstEmptyFieldAndAreNeverCut) {
    using Args = std::array<std::string, 9>;
    const std::string longArg(5000, 'x');
    struct Case {
        std::string text;
        Args expected;
    };
    // The ninth field differs from the others: it ends at a blank, so " 9 tail" gives "9", while
    // "a b" stays whole as a first field.
    const Case cases[] = {
        {"", Args{}},
        {"a,b,c", Args{"a", "b", "c"}},
        {"a,,c", Args{"a"}},
        {"a b,c", Args{"a b", "c"}},
        {"1,2,3,4,5,6,7,8, 9 tail", Args{"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"1,2,3,4,5,6,7,8", Args{"1", "2", "3", "4", "5", "6", "7", "8"}},
        {longArg + ",b", Args{longArg, "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitMacroArgs(c.text.c_str()), c.expected) << c.text.substr(0, 40);
}

TEST(EffectParamsTest, NumericParametersStartWithASignOrADigit) {
    // Only the first character decides, which is why "12abc" passes and " 5" does not.
    for (const char* yes : {"0", "-5", "+5", "12abc"}) EXPECT_TRUE(IsNumericParam(yes)) << yes;
    for (const char* no : {"", " 5", "abc", ".5"}) EXPECT_FALSE(IsNumericParam(no)) << no;
}

}  // namespace
