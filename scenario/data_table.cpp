/*
 * Opens a scenario table and lets its cells be read by the position of a column's name in the list
 * given to the constructor. The constructor resolves those names once into index_, where -1 marks
 * a column the table lacks, and the cell readers go through that index. With the names no,
 * filename and the header x, NO, filename, index_ becomes 1, 2.
 */
#include "scenario/data_table.h"

#include <algorithm>

#include "foundation/error_report.h"
#include "foundation/sjis.h"
#include "scenario/scenario_messages.h"
#include "scenario/scenario_streams.h"

[[nodiscard]] GResult OpenDataTable(const char* baseName, ref_ptr<GLibCsvRead>& out) {
    // Released first so that a table left over from an earlier call is not returned with a missing
    // or unreadable one.
    out.Release();
    ref_ptr<IGStream> stream = OpenScenarioTable(baseName);
    if (!stream) return kGOk;
    ref_ptr<GLibCsvRead> csv(new GLibCsvRead());
    if (!csv->Load(stream.Get())) {
        ReportError(kMsgTableUnreadable, baseName);
        return kGFail;
    }
    out = csv;
    return kGOk;
}

DataTable::DataTable(ref_ptr<GLibCsvRead> table, std::initializer_list<const char*> columnNames)
    : table_(std::move(table)), index_(columnNames.size(), -1) {
    const int32_t count = std::min(static_cast<int32_t>(table_->GetColumnCount(0)), kHeaderColumns);
    for (int32_t column = 0; column < count; ++column) {
        const std::string header = table_->GetString(column, 0);
        size_t kind = 0;
        for (const char* name : columnNames) {
            if (EqualsNoCaseSjis(header, name)) index_[kind] = column;
            ++kind;
        }
    }
}

int32_t DataTable::RowCount() const { return static_cast<int32_t>(table_->GetRowCount()); }

std::string DataTable::Text(size_t column, int32_t row) const {
    return Has(column) ? std::string(table_->GetString(index_[column], row)) : std::string();
}

int32_t DataTable::Int(size_t column, int32_t row) const {
    return Has(column) ? table_->GetInt(index_[column], row) : 0;
}

float DataTable::Float(size_t column, int32_t row) const {
    return Has(column) ? table_->GetFloat(index_[column], row) : 0.0f;
}

bool DataTable::NonEmpty(size_t column, int32_t row) const {
    // Cell type 0 is an empty cell, 1 an integer.
    return Has(column) && table_->GetCellType(index_[column], row) != 0;
}

bool DataTable::IsInt(size_t column, int32_t row) const {
    return Has(column) && table_->GetCellType(index_[column], row) == 1;
}
