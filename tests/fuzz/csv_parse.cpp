// Loading any bytes as a table: text or packed, a table loads or fails cleanly, and every
// table that loads reads in every cell and survives its packed form unchanged.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "foundation/glib_csv_read.h"
#include "foundation/mem_stream.h"
#include "fuzz_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > UINT32_MAX) return 0;
    EnsureFuzzManager();
    std::vector<uint8_t> input(data, data + size);
    ref_ptr<IGStream> stream(new GLibMemStream(input.data(), uint32_t(input.size())));
    GLibCsvRead table;
    if (!table.Load(stream.Get())) {
        if (table.GetRowCount() != 0) std::abort();
        return 0;
    }
    for (uint32_t row = 0; row <= table.GetRowCount(); ++row)
        for (uint32_t column = 0; column <= table.GetColumnCount(int32_t(row)); ++column) {
            table.GetString(int32_t(column), int32_t(row));
            table.GetInt(int32_t(column), int32_t(row));
            table.GetFloat(int32_t(column), int32_t(row));
        }
    ref_ptr<IGStream> packed(new GLibMemStream);
    if (!table.SaveBinary(packed.Get())) std::abort();
    packed->Seek(0);
    GLibCsvRead again;
    if (!again.Load(packed.Get()) || again.GetRowCount() != table.GetRowCount() ||
        again.GetCellCount() != table.GetCellCount())
        std::abort();
    for (uint32_t row = 0; row < table.GetRowCount(); ++row)
        for (uint32_t column = 0; column < table.GetColumnCount(int32_t(row)); ++column)
            if (again.GetString(int32_t(column), int32_t(row)) != table.GetString(int32_t(column), int32_t(row)))
                std::abort();
    return 0;
}
