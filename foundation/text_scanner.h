#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/status.h"

// A cursor over a NUL-terminated Shift-JIS text for the engine's hand-written parsers.
// It steps over a lead byte and its trail byte together and compares whole characters,
// so a trail byte that equals an ASCII delimiter never ends a token.
class GLibTextScanner {
public:
    GLibTextScanner(const char* text = nullptr, bool copy = false);
    virtual ~GLibTextScanner() = default;

    // Starts over on a text: its own copy when copy is set, else the caller's text,
    // which must then outlive this scanner and every copy of it. Returns 0.
    [[nodiscard]] GResult Load(const char* text, bool copy);

    void Next();
    GLibTextScanner operator++(int);
    bool IsEnd() const { return position_ == end_; }
    // (lead << 8) | trail for a double-byte character, the byte otherwise, 0 at the end.
    uint32_t PeekChar() const;
    std::string PeekCharString() const;

    bool SkipLineBreaks();
    // 0 when a character follows, kGFail at the end.
    [[nodiscard]] GResult SkipSpaces();
    bool Match(const char* word, bool caseSensitive);
    [[nodiscard]] GResult ReadInt(int32_t& out);
    [[nodiscard]] GResult ReadUntil(const char* terminator, std::string& out, bool caseSensitive);
    std::string ReadUntilString(const char* terminator, bool caseSensitive);

    void SetSingleLine(bool singleLine) { singleLine_ = singleLine; }
    bool IsSingleLine() const { return singleLine_; }
    const char* GetPosition() const { return position_; }
    void SetPosition(const char* position) { position_ = position; }
    const char* GetStart() const { return start_; }
    const char* GetEnd() const { return end_; }

private:
    // Bytes of the character at p: 2 for a lead byte not followed by the end, else 1; 0 at the end.
    size_t CharSize(const char* p) const;
    uint32_t CharCodeAt(const char* p) const;

    const char* position_ = nullptr;
    const char* start_ = nullptr;
    const char* end_ = nullptr;
    bool singleLine_ = false;
    // The own copy, shared with the copies the postfix step hands out so that it lives
    // as long as any of them.
    std::shared_ptr<const std::string> own_;
};
