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

bool IsColourTag(std::string_view contents, const TagForm& form) { return SjisCharCode(contents, 0) == form.hash; }

// Where a ruby tag's base ends and its ruby begins; npos for a tag without an equals sign.
size_t RubySign(std::string_view contents, const TagForm& form) {
    const size_t sign = FindSjisCode(contents, form.equals);
    return sign == std::string_view::npos ? FindSjisCode(contents, form.otherEquals) : sign;
}

// A tag's contents, between its brackets: a colour after the hash sign, or a base and its
// ruby on either side of the equals sign.
void ApplyTag(GLibTextSprite& sprite, std::string_view contents, const TagForm& form) {
    if (IsColourTag(contents, form)) {
        if (const std::optional<RgbaColour> colour = TagColour(contents.substr(NextSjisChar(contents, 0))))
            sprite.SetTextColor(*colour);
        return;
    }
    const size_t sign = RubySign(contents, form);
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

// One piece of a text with tags: a character, whose bytes are those drawn (an escaped one
// without its "\"), or a tag with its contents between the brackets.
struct Piece {
    size_t begin;
    size_t end;
    std::string_view text;
    const TagForm* tag;  // null for a character
};

enum class Walk { kEnd, kStopped, kUnclosedTag, kTrailingEscape };

// Visits the pieces in order while visit says true.
template <typename Visit>
Walk WalkTaggedText(std::string_view all, Visit&& visit) {
    for (size_t pos = 0; pos < all.size();) {
        const size_t next = NextSjisChar(all, pos);
        const uint32_t code = SjisCharCode(all, pos);
        Piece piece{pos, next, all.substr(pos, next - pos), nullptr};
        if (code == '\\') {
            // The character after the backslash is taken as it is, never as a tag.
            if (next >= all.size()) return Walk::kTrailingEscape;
            piece.end = NextSjisChar(all, next);
            piece.text = all.substr(next, piece.end - next);
        } else if (const TagForm* form = FormOpenedBy(code)) {
            const size_t close = FindSjisCode(all, form->close, next);
            if (close == std::string_view::npos) return Walk::kUnclosedTag;
            piece = {pos, NextSjisChar(all, close), all.substr(next, close - next), form};
        }
        if (!visit(piece)) return Walk::kStopped;
        pos = piece.end;
    }
    return Walk::kEnd;
}

}  // namespace

GResult GLibTextSprite::AddText(const char* text) {
    if (!text) return kGOk;
    std::string pending;
    const Walk walk = WalkTaggedText(text, [&](const Piece& piece) {
        if (!piece.tag) {
            pending.append(piece.text);
            return true;
        }
        if (!pending.empty()) (void)AddPlainText(pending.c_str(), nullptr);  // infallible
        pending.clear();
        ApplyTag(*this, piece.text, *piece.tag);
        return true;
    });
    // The text before an unclosed tag is drawn; before a trailing "\", since the last tag,
    // it is dropped.
    if (walk != Walk::kTrailingEscape && !pending.empty()) (void)AddPlainText(pending.c_str(), nullptr);  // infallible
    return walk == Walk::kEnd || walk == Walk::kStopped ? kGOk : FailUnclosed(text);
}

std::vector<GLibTextSprite::TextPiece> GLibTextSprite::ReadTextPieces(std::string_view text, size_t maxChars) {
    auto characters = [](std::string_view part) { return int32_t(Characters(part).size()); };
    std::vector<TextPiece> pieces;
    size_t chars = 0;
    size_t throughLastTag = 0;
    const Walk walk = WalkTaggedText(text, [&](const Piece& piece) {
        TextPiece read{piece.begin, piece.end};
        if (!piece.tag) {
            read.lineChars = read.chars = characters(piece.text);
        } else if (!IsColourTag(piece.text, *piece.tag)) {
            const size_t sign = RubySign(piece.text, *piece.tag);
            read.drawn = sign != std::string_view::npos;
            if (read.drawn) {
                read.lineChars = characters(piece.text.substr(0, sign));
                // A ruby without a base is not drawn.
                const int32_t ruby = characters(piece.text.substr(NextSjisChar(piece.text, sign)));
                read.chars = read.lineChars + (read.lineChars > 0 ? ruby : 0);
            }
        }
        if (chars + size_t(read.chars) > maxChars) return false;
        chars += size_t(read.chars);
        pieces.push_back(read);
        if (piece.tag) throughLastTag = pieces.size();
        return true;
    });
    if (walk == Walk::kTrailingEscape) pieces.resize(throughLastTag);
    return pieces;
}
