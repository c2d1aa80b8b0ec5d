#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/glib_object.h"
#include "foundation/stream.h"

// A spreadsheet saved as comma-separated Shift-JIS text, or its packed ".bcs" form, held
// as typed cells (empty, integer, real, text) with every text kept once in a string pool.
// Cells are addressed by column and row; a missing cell reads as empty.
class GLibCsvRead : public GLibObject {
public:
    enum CellType : uint8_t { kEmpty = 0, kInteger = 1, kReal = 2, kText = 3 };

    struct CsvRow {
        uint32_t cellCount = 0;
        uint32_t firstCell = 0;
    };
    struct CsvCell {
        uint8_t type = kEmpty;
        uint32_t value = 0;  // the integer, the float's bits, or the text's pool offset
    };

    GLibCsvRead() = default;

    // Opens the path through the stream manager; false when it cannot be opened or the
    // table does not load.
    bool LoadFile(const char* path);
    // Reads the stream from its position to its end as a packed table when it is one, else as text. False (and an
    // empty table) when the data is damaged: a packed table that does not check out, or
    // text that does not parse.
    bool Load(IGStream* stream);
    // Writes the packed form; false when the stream took fewer bytes than written.
    bool SaveBinary(IGStream* stream) const;

    // The row's cell count; 0 for a row that does not exist.
    uint32_t GetColumnCount(int32_t row) const;
    uint8_t GetCellType(int32_t column, int32_t row) const;
    // An integer as "%d", a real as "%f" (six decimals, always with a point), a text as
    // it is; "" for an empty or missing cell.
    std::string GetString(int32_t column, int32_t row) const;
    // A real truncated towards zero; a text read as a decimal integer (0 when it is none).
    int32_t GetInt(int32_t column, int32_t row) const;
    // A text read as a decimal number (0 when it is none).
    float GetFloat(int32_t column, int32_t row) const;

    uint32_t GetMaxColumnCount() const { return maxColumnCount_; }
    // The same for a table loaded from text and from its packed form.
    uint32_t GetRowCount() const { return rowCount_; }
    uint32_t GetCellCount() const { return cellCount_; }

    void Clear();

private:
    class Parser;

    bool LoadBinary(const uint8_t* data, uint32_t size);
    bool CheckLoaded() const;
    const CsvCell* CellAt(int32_t column, int32_t row) const;

    uint32_t maxColumnCount_ = 0;
    uint32_t rowCount_ = 0;
    uint32_t cellCount_ = 0;
    std::vector<char> pool_;
    std::vector<CsvRow> rows_;  // one record more than rows: the last has no cells
    std::vector<CsvCell> cells_;
};
