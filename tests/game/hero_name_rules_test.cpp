// A hero's name: its length, characters, symbols and the story's reserved names.
#include <gtest/gtest.h>

#include "game/hero_name/hero_name_rules.h"

namespace {

// Names are raw Shift-JIS bytes, two for each full-width character, so the cases build longer
// names by joining these strings: kYama + kDa is four bytes but two characters.
const std::string kYama = "\x8E\x52";   // 山
const std::string kDa = "\x93\x63";     // 田
const std::string kMio = "\x83\x7E\x83\x49";  // ミオ, a given name of the story
const std::string kHamasaki = "\x95\x6C\x8D\xE8";  // 浜崎, a family name of the story
const std::string kMuchLess = "\x81\xE1";  // ≪
// Marks a symbol refusal: the first test searches the message for it, because the refused ≪ is not
// itself in the text.
const std::string kLessThan = "\x81\x83";  // ＜, listed in the symbol message

// The checks return a refusal or nothing, so the test sorts each result into one of these;
// kReserved is what remains once the other refusals are ruled out.
enum class Outcome { kPass, kTooLong, kHalfWidth, kSymbol, kReserved };

TEST(HeroNameRules, ANameIsThreeFullWidthCharactersAtMostWithoutSymbolsOrReservedNames) {
    struct Case {
        const char* name;
        std::string text;
        NamePart part;
        Outcome outcome;
    };
    const Case cases[] = {
        {"three full-width characters", kYama + kDa + kYama, NamePart::kGiven, Outcome::kPass},
        {"four full-width characters", kYama + kDa + kYama + kDa, NamePart::kFamily, Outcome::kTooLong},
        {"a half-width space", kYama + " " + kDa, NamePart::kGiven, Outcome::kHalfWidth},
        {"a half-width katakana", kYama + "\xB1", NamePart::kFamily, Outcome::kHalfWidth},
        {"a lead byte alone at the end", kYama + "\x8E", NamePart::kGiven, Outcome::kHalfWidth},
        {"much-less-than, which the markup uses", kYama + kMuchLess, NamePart::kGiven, Outcome::kSymbol},
        {"a reserved given name inside a given name", kYama + kMio, NamePart::kGiven, Outcome::kReserved},
        {"the same as a family name", kYama + kMio, NamePart::kFamily, Outcome::kPass},
        {"a reserved family name as a family name", kHamasaki, NamePart::kFamily, Outcome::kReserved},
        {"a reserved family name as a given name", kHamasaki, NamePart::kGiven, Outcome::kPass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<NameRefusal> refusal = CheckNameLength(c.text, c.part);
        // Taken before the character check can fill the same variable, after which a refusal no
        // longer tells which check gave it.
        const bool tooLong = refusal.has_value();
        if (!refusal) refusal = CheckNameChars(c.text, c.part);
        Outcome outcome = Outcome::kPass;
        // Order matters, as each branch rules out one kind. ミオ after 山 is three characters, so it
        // passes the length check; as a given name its refusal is neither the unmapped one nor one
        // containing ＜, which leaves kReserved.
        if (tooLong) outcome = Outcome::kTooLong;
        else if (refusal == UnmappedCharRefusal()) outcome = Outcome::kHalfWidth;
        else if (refusal && refusal->text.find(kLessThan) != std::string::npos) outcome = Outcome::kSymbol;
        else if (refusal) outcome = Outcome::kReserved;
        EXPECT_EQ(outcome, c.outcome);
    }
}

TEST(HeroNameRules, TheMessagesNameTheLimitThePartAndFourOfTheSixSymbols) {
    const std::string family = CheckNameLength(kYama + kDa + kYama + kDa, NamePart::kFamily)->text;
    const std::string given = CheckNameLength(kYama + kDa + kYama + kDa, NamePart::kGiven)->text;
    // Five bytes are two full-width characters and an ASCII digit. The literal is split before the
    // 3 because a hex escape would otherwise take that digit in.
    EXPECT_EQ(family.substr(0, 5), "\x90\xA9\x82\xCD" "3");  // 姓は3
    EXPECT_EQ(given.substr(0, 5), "\x96\xBC\x82\xCD" "3");   // 名は3
    // 次の記号は名前に使用できません\n  ＜,＞,＠,＝ even for ≪, which it does not list.
    EXPECT_EQ(CheckNameChars(kYama + kMuchLess, NamePart::kGiven)->text,
              "\x8E\x9F\x82\xCC\x8B\x4C\x8D\x86\x82\xCD\x96\xBC\x91\x4F\x82\xC9\x8E\x67\x97\x70\x82\xC5\x82\xAB\x82\xDC"
              "\x82\xB9\x82\xF1\n  \x81\x83,\x81\x84,\x81\x97,\x81\x81");
}

}  // namespace
