// The tags of a text sprite's text: escapes, colour tags and ruby tags, in their ASCII and
// full-width forms. The text is walked character by character, so a trail byte that equals
// "\" (as in 表 or ソ) is never an escape.
#include <optional>
#include <string>
#include <string_view>

#include "foundation/error_report.h"
#include "foundation/sjis.h"
#include "scene/text/glib_text_sprite.h"
#include "scene/text/text_style.h"

namespace {

constexpr uint32_t kFullWidthLess = 0x8183;     // ＜
constexpr uint32_t kFullWidthGreater = 0x8184;  // ＞
constexpr uint32_t kFullWidthHash = 0x8194;     // ＃
constexpr uint32_t kFullWidthEquals = 0x8181;   // ＝

// "ルビ指定が異常です": the ruby tag is malformed.
constexpr char kBadRuby[] = "\x83\x8B\x83r\x8Ew\x92\xE8\x82\xAA\x88\xD9\x8F\xED\x82\xC5\x82\xB7";
// "GLibTextSprite::AddText タグが閉じていないか、テキストが"\"で終わっています:%s": the text
constexpr char kUnclosed[] =
    "GLibTextSprite::AddText \x83\x5E\x83\x4F\x82\xAA\x95\xC2\x82\xB6\x82\xC4\x82\xA2\x82\xC8\x82\xA2\x82\xA9"
    "\x81\x41\x83\x65\x83\x4C\x83\x58\x83\x67\x82\xAA\"\\\"\x82\xC5\x8F\x49\x82\xED\x82\xC1\x82\xC4\x82\xA2"
    "\x82\xDC\x82\xB7:%s";

// The brackets and signs of one form of tag; each form takes the other's equals sign when
// it has none of its own.
struct TagForm {
    uint32_t open, close, hash, equals, otherEquals;
};
constexpr TagForm kAsciiTag{'<', '>', '#', '=', kFullWidthEquals};
constexpr TagForm kFullWidthTag{kFullWidthLess, kFullWidthGreater, kFullWidthHash, kFullWidthEquals, '='};

const TagForm* FormOpenedBy(uint32_t code) {
    if (code == kAsciiTag.open) return &kAsciiTag;
    if (code == kFullWidthTag.open) return &kFullWidthTag;
    return nullptr;
}

// The colour of a colour tag: RRGGBB (opaque; white when unreadable) or RRGGBBAA; none
// for digits of any other length.
std::optional<RgbaColour> TagColour(std::string_view digits) {
    const size_t count = SjisLength(digits);
    if (count <= 6) return RgbaColour::FromRrggbbaa(ParseHexNumber(digits).value_or(0xFFFFFF) << 8 | 0xFF);
    if (count == 8) return RgbaColour::FromRrggbbaa(ParseHexNumber(digits).value_or(0xFFFFFFFF));
    return std::nullopt;
}

// A tag's contents, between its brackets: a colour after the hash sign, or a base and its
// ruby on either side of the equals sign.
void ApplyTag(GLibTextSprite& sprite, std::string_view contents, const TagForm& form) {
    if (SjisCharCode(contents, 0) == form.hash) {
        if (const std::optional<RgbaColour> colour = TagColour(contents.substr(NextSjisChar(contents, 0))))
            sprite.SetTextColor(*colour);
        return;
    }
    size_t sign = FindSjisCode(contents, form.equals);
    if (sign == std::string_view::npos) sign = FindSjisCode(contents, form.otherEquals);
    if (sign == std::string_view::npos) {
        ReportError("%s", kBadRuby);
        return;
    }
    const std::string base(contents.substr(0, sign));
    const std::string ruby(contents.substr(NextSjisChar(contents, sign)));
    (void)sprite.AddPlainText(base.c_str(), ruby.c_str());  // infallible
}

[[nodiscard]] GResult FailUnclosed(const char* text) {
    ReportError(kUnclosed, text);
    return kGFail;
}

}  // namespace

GResult GLibTextSprite::AddText(const char* text) {
    if (!text) return kGOk;
    const std::string_view all(text);
    std::string pending;
    for (size_t pos = 0; pos < all.size();) {
        const size_t next = NextSjisChar(all, pos);
        const uint32_t code = SjisCharCode(all, pos);
        if (code == '\\') {
            // The character after the backslash is taken as it is, never as a tag.
            if (next >= all.size()) return FailUnclosed(text);
            const size_t after = NextSjisChar(all, next);
            pending.append(all.substr(next, after - next));
            pos = after;
            continue;
        }
        if (const TagForm* form = FormOpenedBy(code)) {
            if (!pending.empty()) (void)AddPlainText(pending.c_str(), nullptr);  // infallible
            pending.clear();
            const size_t close = FindSjisCode(all, form->close, next);
            if (close == std::string_view::npos) return FailUnclosed(text);
            ApplyTag(*this, all.substr(next, close - next), *form);
            pos = NextSjisChar(all, close);
            continue;
        }
        pending.append(all.substr(pos, next - pos));
        pos = next;
    }
    if (!pending.empty()) (void)AddPlainText(pending.c_str(), nullptr);  // infallible
    return kGOk;
}
