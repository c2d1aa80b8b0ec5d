/*
 * Checks how marked-up script text is cut into pieces with optional ruby, and how the hero's
 * default names in it give way to the chosen ones. Test texts are UTF-8; Expand converts them to
 * Shift_JIS, runs the expansion and collects what its callback receives, with Readable turning
 * each piece back for comparison. The order and the borders of the pieces are part of the expected
 * result, not just the joined text. The last tests cover the settings that switch substitution on,
 * and compare the byte-escaped literals with iconv's output.
 */
#include "director/director/expand_name_tags.h"

#include <iconv.h>

#include "director/director/sc_text_literals.h"
#include "director_fixture.h"

namespace {

using director_test::Sjis;
using director_test::Utf8;

// The pieces given, in UTF-8: "text" or "text|ruby"; the line feed shows as "⏎" and a
// private character as its code.
struct Expanded {
    GResult result;
    std::vector<std::string> pieces;
};

std::string Readable(const std::string& sjis) {
    std::string out;
    // Steps by character, not by byte: the second byte of a double-byte character can equal an
    // ASCII code such as the backslash.
    for (size_t pos = 0; pos < sjis.size(); pos = NextSjisChar(sjis, pos)) {
        const uint32_t code = SjisCharCode(sjis, pos);
        if (code == '\n') out += "⏎";
        else if (code >= 0x9880 && code <= 0x9887) out += "<" + std::to_string(code - 0x9880) + ">";
        else out += Utf8(sjis.substr(pos, NextSjisChar(sjis, pos) - pos));
    }
    return out;
}

Expanded Expand(const char* utf8, const NameSubstitution& names = {}) {
    Expanded out;
    const std::string text = Sjis(utf8);
    out.result = ExpandNameTags(
        [&out](const std::string& piece, const char* ruby) {
            // A null ruby means a piece without a reading and adds no bar, so it stays distinct
            // from an empty reading.
            out.pieces.push_back(Readable(piece) + (ruby ? "|" + Utf8(ruby) : ""));
        },
        text.c_str(), names);
    return out;
}

NameSubstitution Names(const char* defaultFirst, const char* currentFirst, const char* defaultLast = "山田",
                const char* currentLast = "山田") {
    // The structure takes both default names and then both current ones, while this function takes
    // the two first names and then the two last names; hence the crossed order.
    return NameSubstitution{true, Sjis(defaultFirst), Sjis(defaultLast), Sjis(currentFirst), Sjis(currentLast)};
}

struct Case {
    // Becomes part of the test's name, so GoogleTest needs it to be unique and made of ASCII
    // letters and digits.
    const char* name;
    const char* text;
    std::vector<std::string> pieces;
};

class MarkupTest : public ::testing::TestWithParam<Case> {};

TEST_P(MarkupTest, GivesThePieces) {
    const Expanded got = Expand(GetParam().text);
    EXPECT_EQ(got.result, kGOk);
    EXPECT_EQ(got.pieces, GetParam().pieces);
}

// A kanji run takes a reading as a whole, but of kana only the last character does, so that
// character is held back until what follows is known. This is why さん at the end of a text comes as
// two pieces, while かな before a kanji run comes as one.
INSTANTIATE_TEST_SUITE_P(
    Markup, MarkupTest,
    ::testing::Values(
        Case{"KanjiRunTakesTheReading", "あ漢字＜かんじ＞", {"あ", "漢字|かんじ"}},
        Case{"KanaTakesTheReadingAlone", "かな＜よみ＞", {"か", "な|よみ"}},
        Case{"KanaThenKanjiRun", "かな漢字", {"かな", "漢字"}},
        Case{"ExplicitBase", "あ＜本文＝ほんぶん＞い", {"あ", "本文|ほんぶん", "い"}},
        Case{"DefaultTextWithoutNames", "＜太郎＠名＞さん", {"太郎", "さ", "ん"}},
        Case{"Emphasis", "あ≪強調≫", {"あ", "強|●", "調|●"}},
        // The private characters count as kanji: the dash joins the run of the mark after it.
        Case{"FaceMarkAndDash", "（驚）あ――（俯）", {"<0>あ", "<7><6>"}},
        Case{"UnknownParenStays", "（謎）", {"（謎", "）"}},
        Case{"EscapedLineBreak", "あ\\nい", {"あ⏎", "い"}},
        Case{"EscapedBracketIsShown", "\\＜あ", {"＜", "あ"}},
        Case{"DashTrailByteIsNoEscape", "表―\\n―", {"表―⏎", "―"}},
        Case{"AsciiTagsAreNotInterpreted", "<#FF0000>a", {"<#FF0000>", "a"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(MarkupErrors, FailAndKeepWhatWasGiven) {
    // Pieces already given are not taken back, and the character held back is lost: かな with an
    // unclosed reading gives か but not な. A lone backslash at the end fails before あい is given.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"あい\\", {}},
        {"かな＜よみ", {"か"}},
        {"か≪強", {"か"}},
    };
    for (const auto& [text, given] : cases) {
        const Expanded got = Expand(text);
        EXPECT_EQ(got.result, kGFail) << text;
        EXPECT_EQ(got.pieces, given) << text;
    }
}

TEST(HeroNameTest, SubstitutesInRunningTextAndSpans) {
    const NameSubstitution names = Names("太郎", "次郎");
    EXPECT_EQ(Expand("太郎は", names).pieces, (std::vector<std::string>{"次郎", "は"}));
    EXPECT_EQ(Expand("＜太郎＠名＞さん", names).pieces, (std::vector<std::string>{"次郎", "さ", "ん"}));
    // With substitution on, the words after the at sign decide what is shown: 姓 and 名 become the
    // current names, the dot between them stays, and the default text before the sign is dropped.
    EXPECT_EQ(Expand("＜山田太郎＠姓・名＞", names).pieces, (std::vector<std::string>{"山田", "・", "次郎"}));
}

TEST(HeroNameTest, ANameContainingTheDefaultNeverCompounds) {
    // Replaced once the kanji run is finished, not at each of its characters.
    const NameSubstitution names = Names("太郎", "太郎丸");
    // Replacing at each character would find 太郎 again inside the new 太郎丸 and give 太郎丸丸来.
    EXPECT_EQ(Expand("太郎来。", names).pieces, (std::vector<std::string>{"太郎丸来", "。"}));
    EXPECT_EQ(Expand("太郎", names).pieces, (std::vector<std::string>{"太郎丸"}));
}

TEST(HeroNameTest, AnEmptyDefaultNameSubstitutesNothing) {
    // An empty search text matches at every position, so the empty first name has to be passed
    // over, while the last name is still replaced.
    const NameSubstitution names = Names("", "次郎", "山田", "田中");
    EXPECT_EQ(Expand("山田は来た", names).pieces, (std::vector<std::string>{"田中は来", "た"}));
}

TEST(HeroNameTest, SettingsDecideWhetherSubstitutionIsOn) {
    ref_ptr<IGCDBNode> local(new GLibCDBNode);
    // An empty settings node and a missing one both mean off.
    EXPECT_FALSE(ReadNameSubstitution(local.Get()).on);
    EXPECT_FALSE(ReadNameSubstitution(nullptr).on);
    ASSERT_EQ(local->GetStringData("namemod/default/first")->SetString(Sjis("太郎").c_str()), kGOk);
    ASSERT_EQ(local->GetStringData("namemod/current/first")->SetString(Sjis("太郎").c_str()), kGOk);
    ASSERT_EQ(local->GetLongData("namemod/enable")->SetValue(1), kGOk);
    EXPECT_FALSE(ReadNameSubstitution(local.Get()).on);  // the same names
    // One differing name is enough to turn substitution on, though the first names are still
    // equal.
    ASSERT_EQ(local->GetStringData("namemod/current/last")->SetString(Sjis("田中").c_str()), kGOk);
    EXPECT_TRUE(ReadNameSubstitution(local.Get()).on);
    // The enable setting wins over differing names.
    ASSERT_EQ(local->GetLongData("namemod/enable")->SetValue(0), kGOk);
    EXPECT_FALSE(ReadNameSubstitution(local.Get()).on);
}

// The byte-escaped literals are what the system's converter makes of the characters.
TEST(ScTextLiterals, MatchTheConverter) {
    const auto cp932 = [](const std::string& utf8) {
        iconv_t cd = iconv_open("CP932", "UTF-8");
        std::string in = utf8, out(16, '\0');
        char* src = in.data();
        char* dst = out.data();
        size_t inLeft = in.size(), outLeft = out.size();
        // iconv moves the pointers and counts down the room left, so 16 minus that room is the
        // length written: 4 bytes for the double dash. On failure the returned marker matches none
        // of the literals, so the comparison fails visibly.
        const bool ok = iconv(cd, &src, &inLeft, &dst, &outLeft) != size_t(-1);
        iconv_close(cd);
        return ok ? out.substr(0, out.size() - outLeft) : std::string("<failed>");
    };
    const std::pair<const char*, const char*> literals[] = {
        {sc_text::kOpenParen, "（"},   {sc_text::kDash2, "――"},      {sc_text::kOpenAngle, "＜"},
        {sc_text::kCloseAngle, "＞"},  {sc_text::kEquals, "＝"},     {sc_text::kAt, "＠"},
        {sc_text::kOpenDouble, "≪"},  {sc_text::kCloseDouble, "≫"}, {sc_text::kEmphasisDot, "●"},
        {sc_text::kFamilyName, "姓"},  {sc_text::kGivenName, "名"},  {sc_text::kOtherSpeakers, "その他"},
    };
    for (const auto& [bytes, utf8] : literals) EXPECT_EQ(bytes, cp932(utf8)) << utf8;
    for (const sc_text::FaceMark& mark : sc_text::kFaceMarks) EXPECT_EQ(mark.rest, cp932(mark.utf8)) << mark.utf8;
    // Both trail bytes of the dash are 0x5C, as is the one of 表.
    EXPECT_EQ(cp932("――"), "\x81\x5C\x81\x5C");
    EXPECT_EQ(cp932("表"), "\x95\x5C");
}

}  // namespace
