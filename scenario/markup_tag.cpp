/*
 * Turns the text of a page cell into MarkupTag entries. ParseMarkupTags moves one TagCursor
 * through the text and calls ReadTag for each tag, which uses ReadValue for what follows a '='.
 * The three share the cursor's position, so each must leave it exactly where the next expects it.
 * A fault at any depth is thrown as a TagError and becomes an error number in ParseMarkupTags.
 */
#include "scenario/markup_tag.h"

#include <string_view>

#include "foundation/sjis.h"
#include "scenario/command_line.h"

namespace {

// A cursor over the tag text that steps over double-byte characters whole.
class TagCursor {
public:
    explicit TagCursor(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    // The byte at the cursor; 0 at the end. A lead byte never equals a delimiter.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    // Steps by whole characters because the second byte of a Shift_JIS character can be 0x5C,
    // which read alone would pass for a backslash.
    void Skip() { pos_ = NextSjisChar(text_, pos_); }
    void Take(std::string& to) {
        const size_t next = NextSjisChar(text_, pos_);
        to.append(text_.substr(pos_, next - pos_));
        pos_ = next;
    }
    // Blanks, tabs and line breaks.
    void SkipBlanks() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\r' || Peek() == '\n')) ++pos_;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

struct TagError {
    int32_t number;
};

// Reads a value up to the closing character (consumed when quoted, left for the caller
// when plain) with backslash escapes.
std::string ReadValue(TagCursor& cur, char closing, bool plain, TagError atEnd, TagError escapeAtEnd) {
    std::string value;
    while (true) {
        if (cur.AtEnd()) throw atEnd;
        const char c = cur.Peek();
        if (plain ? (c == ' ' || c == '>') : c == closing) break;
        // The backslash is dropped and the next character is taken unchecked, so an escaped quote,
        // blank or '>' does not end the value.
        if (c == '\\') {
            cur.Skip();
            if (cur.AtEnd()) throw escapeAtEnd;
        }
        cur.Take(value);
    }
    if (!plain) cur.Skip();
    return value;
}

MarkupTag ReadTag(TagCursor& cur) {
    if (cur.Peek() != '<') throw TagError{0};
    cur.Skip();
    cur.SkipBlanks();
    if (cur.Peek() == '>') throw TagError{1};

    MarkupTag tag;
    while (true) {
        // Peek gives 0 at the end, which matches no delimiter, so without this test a cut-off tag
        // would loop forever.
        if (cur.AtEnd()) throw TagError{2};
        if (cur.Peek() == ' ' || cur.Peek() == '>') break;
        cur.Take(tag.name);
    }
    while (true) {
        cur.SkipBlanks();
        if (cur.Peek() == '>') {
            cur.Skip();
            return tag;
        }
        std::string key;
        while (true) {
            if (cur.AtEnd()) throw TagError{4};
            const char c = cur.Peek();
            if (c == '=' || c == ' ' || c == '>') break;
            cur.Take(key);
        }
        cur.SkipBlanks();
        if (cur.AtEnd()) throw TagError{12};
        // Stays when no '=' follows the key: in <a b=c>, the cursor stands on b after a and its
        // blank, so a becomes "true" and b starts the next round.
        std::string value = "true";
        if (cur.Peek() == '=') {
            cur.Skip();
            cur.SkipBlanks();
            if (cur.Peek() == '"') {
                cur.Skip();
                value = ReadValue(cur, '"', false, TagError{6}, TagError{7});
            } else if (cur.Peek() == '\'') {
                cur.Skip();
                value = ReadValue(cur, '\'', false, TagError{8}, TagError{9});
            } else {
                value = ReadValue(cur, '\0', true, TagError{10}, TagError{11});
            }
        }
        // A repeated key keeps its last value.
        tag.attributes[key] = std::move(value);
    }
}

}  // namespace

[[nodiscard]] GResult ParseMarkupTags(const char* text, std::vector<MarkupTag>& out, int32_t& errorNumber) {
    TagCursor cur(text ? text : "");
    try {
        while (true) {
            cur.SkipBlanks();
            if (cur.AtEnd()) return kGOk;
            // A tag is appended only once ReadTag has returned, so a faulty one leaves nothing
            // behind.
            out.push_back(ReadTag(cur));
        }
    } catch (const TagError& error) {
        errorNumber = error.number;
        return kGFormatError;
    }
}
