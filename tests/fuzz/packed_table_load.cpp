// Loading damaged packed tables. The first byte chooses the form: 0 takes the rest as a
// whole ".bcs" file; otherwise the next 20 bytes are the header fields after the magic
// and the rest is the payload before compression, so that the fuzzer works on the rows,
// cells and pool rather than on the compression in front of them.
#include <cstdint>
#include <vector>

#include "foundation/binary_io.h"
#include "foundation/glib_csv_read.h"
#include "foundation/lzss.h"
#include "foundation/mem_stream.h"
#include "fuzz_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > UINT32_MAX) return 0;
    EnsureFuzzManager();
    std::vector<uint8_t> file;
    if (data[0] == 0) {
        file.assign(data + 1, data + size);
    } else {
        if (size < 21) return 0;
        ByteWriter out(file);
        out.Bytes("BCS", 4);
        out.Bytes(data + 1, 20);
        const uint32_t payload = uint32_t(size - 21);
        if (payload > 0) {
            GLibLZSS codec;
            uint8_t* compressed = nullptr;
            uint32_t compressedSize = 0;
            codec.EncodeBounded(data + 21, &compressed, payload, &compressedSize, true);
            out.Bytes(compressed, compressedSize);
            delete[] compressed;
        }
    }
    ref_ptr<IGStream> stream(new GLibMemStream(file.data(), uint32_t(file.size())));
    GLibCsvRead table;
    if (!table.Load(stream.Get())) return 0;
    for (uint32_t row = 0; row < table.GetRowCount(); ++row)
        for (uint32_t column = 0; column < table.GetColumnCount(int32_t(row)); ++column) {
            table.GetString(int32_t(column), int32_t(row));
            table.GetInt(int32_t(column), int32_t(row));
            table.GetFloat(int32_t(column), int32_t(row));
        }
    return 0;
}
