/*
 * Checks the lookup from a speaker key or a viewpoint person to a style index, and the table of
 * style ids that those indexes point into.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/sjis.h"
#include "game/windows/speaker_style_index.h"
#include "game/windows/speaker_style_table.h"

namespace {

std::string Sjis(const char* utf8) { return Utf8ToSjis(utf8).value(); }

// The main names must match whole, so "ミオさん" falls to 7. The minor speakers are found as a piece
// of one joined text, so "郵便局員", which is not in it, also gives 7.
TEST(SpeakerStyleTest, TheSpeakerKeyChoosesTheStyle) {
    const struct {
        const char* key;  // UTF-8
        int32_t index;
    } cases[] = {
        {"", 0},
        {"ミオ", 1},
        {"紗良", 2},
        {"灯子", 6},
        {"ミオ＠灯子", 13},  // "＠" before the main names
        {"＠", 13},
        {"漁師", 8},
        {"便屋、子", 8},   // any part of the minor speakers' text
        {"漁師、店主、郵便屋、子供", 8},
        {"ミオさん", 7},
        {"郵便局員", 7},
        {"q", 7},          // 0x71 is only the trail byte of 子 there
    };
    for (const auto& c : cases) EXPECT_EQ(SpeakerStyleIndex(Sjis(c.key)), c.index) << c.key;
}

TEST(SpeakerStyleTest, OtherViewpointNarrationTakesThePersonsStyle) {
    // Persons 1 to 4 take style person + 1; anything else, negative or huge, takes 0.
    const int32_t expected[][2] = {{0, 0}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}, {-1, 0}, {1000000, 0}};
    for (const auto& [person, index] : expected) EXPECT_EQ(ViewpointStyleIndex(person), index) << person;
}

TEST(SpeakerStyleTest, TheTableHoldsFortyTwoDistinctStyles) {
    std::set<std::string> ids;
    for (const SpeakerStyle& style : kSpeakerStyles) {
        for (const GLibGUID* id : {&style.text, &style.name, &style.ruby}) ids.insert(id->ToString());
    }
    // Fourteen styles with three ids each make 42, and a repeated id would shrink the set.
    EXPECT_EQ(ids.size(), 42u);
    EXPECT_EQ(kSpeakerStyles[0].text.ToString(), "{6430FB1E-2EF6-4D47-B8B3-BB558A19598C}");
    EXPECT_EQ(kSpeakerStyles[7].name.ToString(), "{4492A542-8356-4982-A718-AFECA4FA1C1B}");
    EXPECT_EQ(kSpeakerStyles[13].ruby.ToString(), "{F3A9808E-98E9-4204-A0A4-B303387F0D57}");
}

}  // namespace
