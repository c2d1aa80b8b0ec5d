#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/glib_csv_read.h"
#include "foundation/glib_object.h"
#include "foundation/ref_ptr.h"

// The column kinds of a scenario sheet, in the order of their header names.
enum SheetColumn : int32_t {
    kColLine = 0,
    kColSeq,
    kColEffect,
    kColMusic,
    kColVoice,
    kColCg,
    kColBg,
    kColOv,
    kColStandName0,                     // %st0_name% .. %st9_name%
    kColStandFace0 = kColStandName0 + 10,  // %st0_face% .. %st9_face%
    kColStandPos0 = kColStandFace0 + 10,   // %st0_pos% .. %st9_pos%
    kColTime = kColStandPos0 + 10,
    kColLayer,
    kColTrueName,
    kColName,
    kColPageFlag,
    kColText,
    kColComment,
    kSheetColumnCount,
};
static_assert(kSheetColumnCount == 45);

// The column kind a header cell names (compared without case), or -1.
int32_t FindSheetColumn(std::string_view header);

// One loaded scenario sheet: the table itself, kept as loaded, and where each column
// kind stands in it. Cells are read from the table whenever a row runs.
class SheetRecord : public GLibObject {
public:
    SheetRecord(std::string name, int32_t number, ref_ptr<GLibCsvRead> table);

    const std::string& Name() const { return name_; }
    int32_t Number() const { return number_; }
    int32_t RowCount() const;
    bool HasColumn(int32_t kind) const { return columns_[kind] >= 0; }
    int32_t ColumnIndex(int32_t kind) const { return columns_[kind]; }

    // The cell's text; empty for a column the sheet lacks or a row outside the table.
    std::string Cell(int32_t kind, int32_t row) const;
    // True when the cell holds a value (its type is not empty).
    bool CellHasValue(int32_t kind, int32_t row) const;
    // True when any cell of the row holds a value.
    bool RowHasValue(int32_t row) const;
    // True when the row's "%line%" cell is exactly the continuation mark.
    bool IsContinuationRow(int32_t row) const;
    // The "%line%" cell as a decimal number (0 for text, the mark or an empty cell).
    int32_t LineNumber(int32_t row) const;
    // How many continuation rows into its line the row lies (0 on the line's first row).
    int32_t RowInLine(int32_t row) const;

private:
    std::string name_;
    int32_t number_;
    ref_ptr<GLibCsvRead> table_;
    std::array<int32_t, kSheetColumnCount> columns_;
};
