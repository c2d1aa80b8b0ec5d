#include "scene/text/text_style.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "foundation/class_guids.h"
#include "foundation/decimal_text.h"
#include "foundation/glib_if_singleton.h"
#include "foundation/sjis.h"
#include "runtime/ig_font_maker.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A cursor over the style text that steps over double-byte characters whole, so that a
// trail byte never counts as a delimiter.
class StyleCursor {
public:
    explicit StyleCursor(const char* text) : text_(text ? text : "") {}
    bool AtEnd() const { return pos_ >= text_.size(); }
    // The current byte when it starts a single-byte character, else 0.
    char Peek() const { return AtEnd() || SjisCharSize(text_, pos_) != 1 ? '\0' : text_[pos_]; }
    void Next() { pos_ = NextSjisChar(text_, pos_); }
    void SkipBlanks() {
        while (!AtEnd() && IsBlank(Peek())) Next();
    }
    // Characters up to (not including) a blank or one of the stops; false at the end.
    bool ReadWord(const char* stops, std::string& out) {
        const size_t from = pos_;
        while (!AtEnd() && !IsBlank(Peek()) && (Peek() == '\0' || !std::strchr(stops, Peek()))) Next();
        out.assign(text_.substr(from, pos_ - from));
        return !AtEnd();
    }
    // A quoted value after its opening quote, up to the unescaped closing quote (taken);
    // or an unquoted value up to a blank or ">" (left). False at the end of the text.
    bool ReadValue(char quote, std::string& out) {
        out.clear();
        while (!AtEnd()) {
            const char c = Peek();
            if (quote ? c == quote : (IsBlank(c) || c == '>')) {
                if (quote) Next();
                return true;
            }
            if (c == '\\') {
                Next();
                if (AtEnd()) return false;
            }
            const size_t from = pos_;
            Next();
            out.append(text_.substr(from, pos_ - from));
        }
        return false;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

// One tag after its "<"; false when it is empty or unclosed.
bool ReadTag(StyleCursor& cursor, StyleTag& tag) {
    cursor.SkipBlanks();
    if (cursor.AtEnd() || cursor.Peek() == '>') return false;
    if (!cursor.ReadWord(">", tag.name)) return false;
    for (;;) {
        cursor.SkipBlanks();
        if (cursor.AtEnd()) return false;
        if (cursor.Peek() == '>') {
            cursor.Next();
            return true;
        }
        std::string name, value = "true";
        if (!cursor.ReadWord("=>", name)) return false;
        cursor.SkipBlanks();
        if (cursor.AtEnd()) return false;
        if (cursor.Peek() == '=') {
            cursor.Next();
            cursor.SkipBlanks();
            const char quote = cursor.Peek() == '"' || cursor.Peek() == '\'' ? cursor.Peek() : '\0';
            if (quote) cursor.Next();
            if (!cursor.ReadValue(quote, value)) return false;
        }
        tag.attributes[name] = value;
    }
}

const std::string* Find(const StyleTag& tag, const char* name) {
    const auto it = tag.attributes.find(name);
    return it == tag.attributes.end() ? nullptr : &it->second;
}

std::optional<uint32_t> ReadHex(const std::string* text) {
    return text ? ParseHexNumber(*text) : std::nullopt;
}

int32_t ReadDecimal(const std::string* text) { return text ? ParseLeadingInt(*text) : 0; }

// The colours of a tag: "color" for both, "color2" for the bottom one.
ColourPair ReadColours(const StyleTag& tag, uint32_t fallback) {
    const std::optional<uint32_t> top = ReadHex(Find(tag, "color"));
    const std::optional<uint32_t> bottom = ReadHex(Find(tag, "color2"));
    const uint32_t c1 = top.value_or(fallback);
    const uint32_t c2 = bottom.value_or(c1);
    return {RgbaColour::FromRrggbbaa(c1), RgbaColour::FromRrggbbaa(c2)};
}

// The mode bits of one layer: on, from one colour to another, and two that each tag clears.
struct LayerBits {
    uint32_t on;
    uint32_t gradient;
    uint32_t cleared;
};
constexpr LayerBits kBodyBits{FontStyle::kBody, FontStyle::kBodyGradient, 0x4 | 0x8};
constexpr LayerBits kShadowBits{FontStyle::kShadow, FontStyle::kShadowGradient, 0x40 | 0x80};
constexpr LayerBits kShadow2Bits{FontStyle::kShadow2, FontStyle::kShadow2Gradient, 0x400 | 0x800};
constexpr LayerBits kEdgeBits{FontStyle::kEdge, FontStyle::kEdgeGradient, 0x4000 | 0x8000};
constexpr uint32_t kBlurCleared = 0x20000 | 0x40000 | 0x80000;

// The default colour of shadows and outlines: black at alpha 127.
constexpr uint32_t kDecorationColour = 0x7F;
constexpr uint32_t kBodyColour = 0xFFFFFFFF;

void SetLayer(FontStyle& style, const LayerBits& bits, ColourPair& pair, const ColourPair& colours) {
    pair = colours;
    style.mode &= ~(bits.cleared | bits.gradient);
    style.mode |= bits.on | (colours.top == colours.bottom ? 0 : bits.gradient);
}

GPoint ReadOffset(const StyleTag& tag) { return {ReadDecimal(Find(tag, "dx")), ReadDecimal(Find(tag, "dy"))}; }

}  // namespace

std::optional<uint32_t> ParseHexNumber(std::string_view text) {
    const std::string copy(text);
    char* end = nullptr;
    const unsigned long long value = std::strtoull(copy.c_str(), &end, 16);
    if (end == copy.c_str()) return std::nullopt;
    return uint32_t(value);
}

std::vector<StyleTag> ParseStyleTags(const char* text) {
    std::vector<StyleTag> tags;
    StyleCursor cursor(text);
    for (;;) {
        cursor.SkipBlanks();
        if (cursor.AtEnd()) return tags;
        if (cursor.Peek() != '<') return {};
        cursor.Next();
        StyleTag tag;
        if (!ReadTag(cursor, tag)) return {};
        tags.push_back(std::move(tag));
    }
}

bool ReadFontStyle(const char* text, FontStyle& style) {
    style = {};
    const std::vector<StyleTag> tags = ParseStyleTags(text);
    if (tags.empty()) return false;
    for (const StyleTag& tag : tags) {
        if (tag.name == "font") {
            SetLayer(style, kBodyBits, style.body, ReadColours(tag, kBodyColour));
        } else if (tag.name == "shadow") {
            style.shadowOffset = ReadOffset(tag);
            SetLayer(style, kShadowBits, style.shadow, ReadColours(tag, kDecorationColour));
        } else if (tag.name == "shadow2") {
            style.shadow2Offset = ReadOffset(tag);
            SetLayer(style, kShadow2Bits, style.shadow2, ReadColours(tag, kDecorationColour));
        } else if (tag.name == "edge") {
            style.edgeSize = ReadDecimal(Find(tag, "size"));
            SetLayer(style, kEdgeBits, style.edge, ReadColours(tag, kDecorationColour));
        } else if (tag.name == "blur") {
            style.blurX = ReadDecimal(Find(tag, "x"));
            style.blurY = ReadDecimal(Find(tag, "y"));
            style.mode = (style.mode & ~kBlurCleared) | FontStyle::kBlur;
        }
    }
    return true;
}

[[nodiscard]] GResult ParseTextStyle(const GLibGUID* id, IGFont* font, const char* text) {
    FontStyle style;
    if (!ReadFontStyle(text, style)) return kGFail;
    IGFontMaker* maker = GLibIfSingleton<IGFontMaker>::GetInstance(kInstanceFontMaker);
    if (!maker) return kGFail;
    return maker->RegisterFont(id, font, &style);
}
