/*
 * Checks one part of a hero's name, given as Shift-JIS bytes, and supplies the message box for a
 * refusal. Length and characters are separate checks, and neither does the other's work, so a
 * caller needs both, for both parts of the name. An empty result means that the check passed; an
 * empty name passes both.
 */
#include "game/hero_name/hero_name_rules.h"

#include <algorithm>
#include <array>

#include "foundation/error_report.h"
#include "foundation/sjis.h"

namespace {

// The texts, as Shift-JIS bytes.
constexpr const char* kFamilyTooLong =
    "\x90\xA9\x82\xCD%d\x95\xB6\x8E\x9A\x88\xC8\x93\xE0\x82\xC5\x93\xFC\x97\xCD\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82"
    "\xB3\x82\xA2";  // 姓は%d文字以内で入力してください
// Like the family text this is a format with a single %d, which CheckNameLength fills with an int.
// Another conversion here would read an argument that is not passed.
constexpr const char* kGivenTooLong =
    "\x96\xBC\x82\xCD%d\x95\xB6\x8E\x9A\x88\xC8\x93\xE0\x82\xC5\x93\xFC\x97\xCD\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82"
    "\xB3\x82\xA2";  // 名は%d文字以内で入力してください
constexpr const char* kTooLongTitle =
    "\x90\xA7\x8C\xC0\x95\xB6\x8E\x9A\x90\x94\x82\xF0\x92\xB4\x82\xA6\x82\xC4\x82\xA2\x82\xDC\x82\xB7";  // 制限文字数を超えています
constexpr const char* kFullWidthOnly =
    "\x96\xBC\x91\x4F\x82\xCD\x91\x53\x8A\x70\x95\xB6\x8E\x9A\x82\xC5\x93\xFC\x97\xCD\x82\xB5\x82\xC4\x82\xAD\x82\xBE"
    "\x82\xB3\x82\xA2";  // 名前は全角文字で入力してください
constexpr const char* kHalfWidthTitle =
    "\x94\xBC\x8A\x70\x95\xB6\x8E\x9A\x82\xAA\x8A\xDC\x82\xDC\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7";  // 半角文字が含まれています
// Lists four of the six refused symbols: the double brackets are refused all the same.
constexpr const char* kNoSymbols =
    "\x8E\x9F\x82\xCC\x8B\x4C\x8D\x86\x82\xCD\x96\xBC\x91\x4F\x82\xC9\x8E\x67\x97\x70\x82\xC5\x82\xAB\x82\xDC\x82\xB9"
    "\x82\xF1\n  \x81\x83,\x81\x84,\x81\x97,\x81\x81";  // 次の記号は名前に使用できません ＜,＞,＠,＝
constexpr const char* kSymbolTitle =
    "\x8E\x67\x97\x70\x82\xC5\x82\xAB\x82\xC8\x82\xA2\x8B\x4C\x8D\x86\x82\xC5\x82\xB7";  // 使用できない記号です
constexpr const char* kReserved =
    "\x82\xB1\x82\xCC\x96\xBC\x91\x4F\x82\xCD\x8E\x67\x97\x70\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1";  // この名前は使用できません
constexpr const char* kReservedTitle =
    "\x8E\x67\x97\x70\x82\xC5\x82\xAB\x82\xC8\x82\xA2\x96\xBC\x91\x4F\x82\xC5\x82\xB7";  // 使用できない名前です

// ＜ ＞ ＠ ＝ ≪ ≫: the story text's markup.
constexpr std::array<uint32_t, 6> kForbiddenSymbols = {0x8183, 0x8184, 0x8197, 0x8181, 0x81E1, 0x81E2};

// The other characters of the story.
constexpr std::array<const char*, 8> kReservedGivenNames = {
    "\x83\x7E\x83\x49",  // ミオ
    "\x8E\xD1\x97\xC7",  // 紗良
    "\x8C\xB9\x8E\x4F",  // 源三
    "\x82\xB5\x82\xEB",  // しろ
    "\x93\x94\x8E\x71",  // 灯子
    "\x8E\xAC\x97\xA2",  // 汐里
    "\x92\xAA\x89\xB9",  // 潮音
    "\x90\xE7\x92\xB9",  // 千鳥
};
constexpr std::array<const char*, 5> kReservedFamilyNames = {
    "\x93\x94\x96\xEC",  // 灯野
    "\x95\x6C\x8D\xE8",  // 浜崎
    "\x92\xAA\x8C\xA9",  // 潮見
    "\x96\xA6\x96\xEC",  // 岬野
    "\x94\x92\x95\x6C",  // 白浜
};

// The template lets the two tables differ in length. A match at any place counts: しろう is refused
// as a given name because it contains しろ.
template <size_t N>
bool ContainsAny(std::string_view name, const std::array<const char*, N>& names) {
    return std::any_of(names.begin(), names.end(),
                       [&](const char* reserved) { return FindSjisText(name, reserved) != std::string_view::npos; });
}

}  // namespace

std::optional<NameRefusal> CheckNameLength(std::string_view name, NamePart part) {
    // Counts bytes, not characters: three full-width characters make 6 and pass, four make 8 and
    // are refused. Six single-byte letters pass here too and are left to CheckNameChars.
    if (name.size() <= kMaxNameBytes) return std::nullopt;
    const char* format = part == NamePart::kFamily ? kFamilyTooLong : kGivenTooLong;
    // The player is told the limit in full-width characters, 6 / 2 = 3. The cast matches the %d,
    // which a size_t would not.
    return NameRefusal{kTooLongTitle, FormatToString(format, int(kMaxNameBytes / 2))};
}

std::optional<NameRefusal> CheckNameChars(std::string_view name, NamePart part) {
    // Steps by whole characters, so that the second byte of one is not taken for the start of the
    // next.
    for (size_t pos = 0; pos < name.size(); pos = NextSjisChar(name, pos)) {
        if (SjisCharSize(name, pos) != 2) return UnmappedCharRefusal();
        const uint32_t code = SjisCharCode(name, pos);
        if (std::find(kForbiddenSymbols.begin(), kForbiddenSymbols.end(), code) != kForbiddenSymbols.end())
            return NameRefusal{kSymbolTitle, kNoSymbols};
    }
    // Reached only when the characters have passed, so a name with both a markup symbol and a
    // reserved name gets the symbol message.
    const bool reserved = part == NamePart::kGiven ? ContainsAny(name, kReservedGivenNames)
                                                   : ContainsAny(name, kReservedFamilyNames);
    if (reserved) return NameRefusal{kReservedTitle, kReserved};
    return std::nullopt;
}

NameRefusal UnmappedCharRefusal() { return NameRefusal{kHalfWidthTitle, kFullWidthOnly}; }
