/*
 * Turns comma-separated text into the table's rows, cells and text pool. For each cell, Run finds
 * the end with ScanCell and hands the content to MakeCell, which makes it empty, a number or a
 * text that StoreText puts in the pool. Run(false) measures and allocates, and Run(true) on the
 * same parser then stores; both must take the same decisions, or the second would write outside
 * the vectors.
 */
#include "foundation/glib_csv_read_parser.h"

#include <algorithm>
#include <cstring>

#include "foundation/decimal_text.h"

// Ends a cell at a comma, a carriage return or the end of the text, unless inside quotes; a line
// feed alone does not end it. For "a,b",c with its quotes, the scan from 0 passes the inner comma
// and returns 5.
size_t GLibCsvRead::Parser::ScanCell(size_t pos) const {
    bool quoted = false;
    for (;;) {
        const char c = At(pos);
        if (quoted) {
            if (pos >= text_.size()) return std::string_view::npos;
            if (c == '"') {
                // A doubled quote stands for a literal one and leaves the quoted state on.
                if (At(pos + 1) == '"') {
                    pos += 2;
                } else {
                    quoted = false;
                    ++pos;
                }
                continue;
            }
        } else {
            if (c == '"') {
                quoted = true;
                ++pos;
                continue;
            }
            if (c == ',' || c == '\r' || pos >= text_.size()) return pos;
        }
        pos += CharSize(pos);
    }
}

bool GLibCsvRead::Parser::Unquote(std::string_view& content) {
    if (content.empty() || content.front() != '"') return true;
    if (content.size() < 2 || content.back() != '"') return false;
    content = content.substr(1, content.size() - 2);
    return true;
}

bool GLibCsvRead::Parser::IsNumber(std::string_view s) {
    size_t digits = 0, signs = 0, points = 0;
    const size_t n = s.size();
    for (size_t i = 0; i < n; ++i) {
        char b = s[i];
        if (b == '"') {
            // Skipped at either end; elsewhere the byte after it is classified instead.
            if (i == 0 || i == n - 1) continue;
            if (++i >= n) break;
            b = s[i];
        }
        if (b >= '0' && b <= '9') ++digits;
        else if ((b == '+' || b == '-') && i == 0) ++signs;
        else if (b == '.') ++points;
        else return false;
    }
    // So -.5 and 12 are numbers, while a lone sign, 1.2.3, 1-2 and 1e5 are texts.
    return digits >= 1 && signs <= 1 && points <= 1;
}

// Collapses doubled quotes and adds a zero byte: a""b takes 4 bytes of pool. poolUsed_ advances
// equally in both passes, so the offsets agree with the measured size. Equal texts get separate
// copies.
bool GLibCsvRead::Parser::StoreText(std::string_view s, bool fill, uint32_t& offset) {
    offset = poolUsed_;
    char* out = fill ? table_.pool_.data() + poolUsed_ : nullptr;
    uint32_t written = 0;
    for (size_t i = 0; i < s.size();) {
        const size_t size = IsSjisLeadByte(s[i]) && i + 1 < s.size() ? 2 : 1;
        if (size == 1 && s[i] == '"') {
            if (i + 1 >= s.size() || s[i + 1] != '"') return false;
            if (out) out[written] = '"';
            ++written;
            i += 2;
            continue;
        }
        if (out) std::memcpy(out + written, s.data() + i, size);
        written += uint32_t(size);
        i += size;
    }
    if (out) out[written] = '\0';
    poolUsed_ += written + 1;
    return true;
}

bool GLibCsvRead::Parser::MakeCell(std::string_view content, bool fill, CsvCell& cell) {
    cell = CsvCell{};
    if (!Unquote(content)) return false;
    if (content.empty()) return true;
    if (IsNumber(content)) {
        std::string_view number = content;
        if (!Unquote(number)) return false;
        // Numbers of up to 99 characters are converted; from 100 on, the content falls through to
        // the text branch.
        if (number.size() < kNumberBuffer) {
            // The decimal point alone decides the type: 3 is an integer, 3.0 a real.
            if (number.find('.') != std::string_view::npos) {
                const float real = float(ParseLeadingDouble(number));
                cell.type = kReal;
                std::memcpy(&cell.value, &real, sizeof real);
            } else {
                cell.type = kInteger;
                cell.value = uint32_t(ParseLeadingInt(number));
            }
            return true;
        }
    }
    if (!Unquote(content)) return false;
    cell.type = kText;
    return StoreText(content, fill, cell.value);
}

bool GLibCsvRead::Parser::Run(bool fill) {
    uint32_t cellIndex = 0, column = 0, row = 0, maxColumns = 0;
    poolUsed_ = 0;
    size_t pos = 0;
    for (;;) {
        const size_t end = ScanCell(pos);
        if (end == std::string_view::npos) return false;
        CsvCell cell;
        if (!MakeCell(text_.substr(pos, end - pos), fill, cell)) return false;
        if (fill) {
            table_.cells_[cellIndex] = cell;
            ++table_.rows_[row].cellCount;
        }
        ++cellIndex;
        ++column;
        const bool atEnd = end >= text_.size();
        // At yields a zero byte at the end of the text, so the last row is closed there too. An
        // empty text therefore gives one row with one empty cell, and a final line break adds such
        // a row.
        if (At(end) != ',') {
            maxColumns = std::max(maxColumns, column);
            column = 0;
            ++row;
            // Opens the next row at the next cell; after the last row this becomes the end record.
            // For "1,2\r\n3" the records start at cells 0, 2 and 3.
            if (fill) table_.rows_[row] = CsvRow{0, cellIndex};
        }
        if (atEnd) break;
        pos = end + 1;
        if (At(pos) == '\n') ++pos;
    }
    if (!fill) {
        table_.Clear();
        // There is at least one column, so the spare bytes leave the pool non-empty and ending in
        // zero, as CheckLoaded demands when a packed table has texts.
        table_.pool_.assign(size_t(poolUsed_) + maxColumns, '\0');
        table_.rows_.assign(size_t(row) + 1, CsvRow{});
        table_.cells_.assign(cellIndex, CsvCell{});
    }
    table_.maxColumnCount_ = maxColumns;
    table_.rowCount_ = row;
    table_.cellCount_ = cellIndex;
    return true;
}
