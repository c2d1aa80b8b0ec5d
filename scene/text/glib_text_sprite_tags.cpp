// The tags of a text sprite's text: escapes, colour tags and ruby tags, in their ASCII and
// full-width forms. The text is walked character by character, so a trail byte that equals
// "\" (as in 表 or ソ) is never an escape.
#include <string>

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

// The bracket pair and signs of one form of tag.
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

}  // namespace

GResult GLibTextSprite::FailTag(const char* text) {
    ReportError("GLibTextSprite::AddText: a tag is not closed, or the text ends in \"\\\": %s", text);
    return kGFail;
}

GResult GLibTextSprite::AddText(const char* text) {
    if (!text) return kGOk;
    const std::string_view all(text);
    std::string pending;
    for (size_t pos = 0; pos < all.size();) {
        const size_t next = NextSjisChar(all, pos);
        const uint32_t code = SjisCharCode(all, pos);
        if (code == '\\') {
            // The character after the backslash is taken as it is, never as a tag.
            if (next >= all.size()) return FailTag(text);
            const size_t after = NextSjisChar(all, next);
            pending.append(all.substr(next, after - next));
            pos = after;
            continue;
        }
        if (const TagForm* form = FormOpenedBy(code)) {
            if (!pending.empty()) AddPlainText(pending.c_str(), nullptr);
            pending.clear();
            const size_t close = FindSjisCode(all, form->close, next);
            if (close == std::string_view::npos) return FailTag(text);
            const size_t end = NextSjisChar(all, close);
            ParseTag(all.substr(pos, end - pos));
            pos = end;
            continue;
        }
        pending.append(all.substr(pos, next - pos));
        pos = next;
    }
    if (!pending.empty()) AddPlainText(pending.c_str(), nullptr);
    return kGOk;
}

bool GLibTextSprite::ParseTag(std::string_view tag) {
    const TagForm* form = FormOpenedBy(SjisCharCode(tag, 0));
    if (!form) return true;
    // The contents between the brackets (AddText hands the tag over closed).
    const size_t from = NextSjisChar(tag, 0);
    const size_t closeAt = FindSjisCode(tag, form->close, from);
    const std::string_view contents = tag.substr(from, closeAt == std::string_view::npos ? tag.npos : closeAt - from);
    if (SjisCharCode(contents, 0) == form->hash) {
        SetColourFromTag(contents.substr(NextSjisChar(contents, 0)));
        return true;
    }
    size_t sign = FindSjisCode(contents, form->equals);
    if (sign == std::string_view::npos) sign = FindSjisCode(contents, form->otherEquals);
    if (sign == std::string_view::npos) {
        ReportError("%s", kBadRuby);
        return false;
    }
    const std::string base(contents.substr(0, sign));
    const std::string ruby(contents.substr(NextSjisChar(contents, sign)));
    AddPlainText(base.c_str(), ruby.c_str());
    return true;
}

void GLibTextSprite::SetColourFromTag(std::string_view digits) {
    // RRGGBB (opaque; white when unreadable) or RRGGBBAA; any other length changes nothing.
    const size_t count = SjisLength(digits);
    if (count <= 6) {
        const uint32_t rgb = ParseHexNumber(digits).value_or(0xFFFFFF);
        SetTextColor(RgbaColour::FromRrggbbaa(rgb << 8 | 0xFF));
    } else if (count == 8) {
        SetTextColor(RgbaColour::FromRrggbbaa(ParseHexNumber(digits).value_or(0xFFFFFFFF)));
    }
}
