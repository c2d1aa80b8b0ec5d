/*
 * Maps the header row of a scenario sheet to column kinds once, at construction, and then answers
 * questions about cells by kind through that map. Row 0 is the header row. A kind that the sheet
 * lacks stands at -1, which the readers by kind check before they touch the table. A name's
 * position in the list is its SheetColumn value, so the list and the enum must keep the same
 * order.
 */
#include "scenario/sheet_record.h"

#include <vector>

#include "foundation/error_report.h"
#include "foundation/sjis.h"
#include "scenario/scenario_messages.h"

namespace {

const std::vector<std::string>& SheetColumnNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list = {"%line%", "%seq%", "%effect%", "%music%", "%voice%", "%cg%", "%bg%", "%ov%"};
        // The part is the outer loop because the enum groups all names, then all faces, then all
        // positions: "%st3_face%" lands at 8 + 10 + 3 = 21, which is kColStandFace0 + 3.
        for (const char* part : {"name", "face", "pos"})
            for (int i = 0; i < 10; ++i) list.push_back(FormatToString("%%st%d_%s%%", i, part));
        for (const char* name : {"%time%", "%layer%", "%truename%", "%name%", "%pageflag%", "%text%", "%comment%"})
            list.push_back(name);
        return list;
    }();
    return names;
}

}  // namespace

int32_t FindSheetColumn(std::string_view header) {
    const auto& names = SheetColumnNames();
    for (size_t kind = 0; kind < names.size(); ++kind)
        if (EqualsNoCaseSjis(header, names[kind])) return static_cast<int32_t>(kind);
    return -1;
}

SheetRecord::SheetRecord(std::string name, int32_t number, ref_ptr<GLibCsvRead> table)
    : name_(std::move(name)), number_(number), table_(std::move(table)) {
    columns_.fill(-1);
    const auto count = static_cast<int32_t>(table_->GetColumnCount(0));
    for (int32_t column = 0; column < count; ++column) {
        const int32_t kind = FindSheetColumn(table_->GetString(column, 0));
        // When two headers name the same kind, the later column wins; unknown headers are passed
        // over.
        if (kind >= 0) columns_[kind] = column;
    }
}

int32_t SheetRecord::RowCount() const { return static_cast<int32_t>(table_->GetRowCount()); }

std::string SheetRecord::Cell(int32_t kind, int32_t row) const {
    if (columns_[kind] < 0) return {};
    return table_->GetString(columns_[kind], row);
}

bool SheetRecord::CellHasValue(int32_t kind, int32_t row) const {
    return columns_[kind] >= 0 && table_->GetCellType(columns_[kind], row) != 0;
}

bool SheetRecord::RowHasValue(int32_t row) const {
    const auto count = static_cast<int32_t>(table_->GetColumnCount(row));
    for (int32_t column = 0; column < count; ++column)
        if (table_->GetCellType(column, row) != 0) return true;
    return false;
}

bool SheetRecord::IsContinuationRow(int32_t row) const { return Cell(kColLine, row) == kContinuationMark; }

int32_t SheetRecord::RowInLine(int32_t row) const {
    // Counts backwards to the nearest row without the mark: with marks in rows 6 and 7 only, row 7
    // gives 2. Row 0 is never tested, which also ends the walk.
    int32_t rows = 0;
    while (row - rows > 0 && IsContinuationRow(row - rows)) ++rows;
    return rows;
}

int32_t SheetRecord::LineNumber(int32_t row) const {
    if (columns_[kColLine] < 0) return 0;
    return table_->GetInt(columns_[kColLine], row);
}
