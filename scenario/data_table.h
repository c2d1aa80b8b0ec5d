#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/glib_csv_read.h"
#include "foundation/ref_ptr.h"
#include "foundation/status.h"

// Opens the scenario table of that base name: 0 with an empty out when it exists in
// neither form, kGFail (reported) when it cannot be read as a table.
[[nodiscard]] GResult OpenDataTable(const char* baseName, ref_ptr<GLibCsvRead>& out);

// One of the scenario's data tables with its header read: the named columns found among
// the first 100 header cells (compared without case; a later column of the same name
// wins). Cells of a column the table lacks read as empty.
class DataTable {
public:
    static constexpr int32_t kHeaderColumns = 100;

    DataTable(ref_ptr<GLibCsvRead> table, std::initializer_list<const char*> columnNames);

    int32_t RowCount() const;
    bool Has(size_t column) const { return index_[column] >= 0; }
    int32_t Index(size_t column) const { return index_[column]; }
    std::string Text(size_t column, int32_t row) const;
    int32_t Int(size_t column, int32_t row) const;
    float Float(size_t column, int32_t row) const;
    // The cell holds a value.
    bool NonEmpty(size_t column, int32_t row) const;
    // The cell is an integer cell.
    bool IsInt(size_t column, int32_t row) const;
    const GLibCsvRead& Table() const { return *table_.Get(); }

private:
    ref_ptr<GLibCsvRead> table_;
    std::vector<int32_t> index_;
};
