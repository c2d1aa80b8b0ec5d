#pragma once
#include <cstdint>
#include <string_view>

#include "foundation/glib_csv_read.h"
#include "foundation/sjis.h"

// The text form. The text is walked twice: the counting pass measures the rows, cells and
// text bytes, so that the filling pass stores into vectors allocated once at their size.
class GLibCsvRead::Parser {
public:
    Parser(GLibCsvRead& table, std::string_view text) : table_(table), text_(text) {}

    bool Run(bool fill);

private:
    // A number's text longer than this is kept as text.
    static constexpr size_t kNumberBuffer = 100;

    char At(size_t pos) const { return pos < text_.size() ? text_[pos] : '\0'; }
    // A lead byte and the byte after it are one character, unless the text ends there.
    size_t CharSize(size_t pos) const { return IsSjisLeadByte(At(pos)) && pos + 1 < text_.size() ? 2 : 1; }

    // Scans one cell from pos; the position of the byte that ended it, or npos for an
    // unterminated quote.
    size_t ScanCell(size_t pos) const;
    // Classifies and stores the content; false when the text is malformed.
    bool MakeCell(std::string_view content, bool fill, CsvCell& cell);
    static bool IsNumber(std::string_view content);
    // Removes one pair of enclosing quotes; false when only the opening one is there.
    static bool Unquote(std::string_view& content);
    // Copies the text into the pool (or only counts it); false for a lone quote.
    bool StoreText(std::string_view content, bool fill, uint32_t& offset);

    GLibCsvRead& table_;
    std::string_view text_;
    uint32_t poolUsed_ = 0;
};
