// Reading any bytes as a save file of the application "fuzz": every reader either fails
// or stays inside the input, and nothing is allocated beyond what the input holds.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "foundation/mem_stream.h"
#include "fuzz_secure.h"
#include "scenario/save_data_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > UINT32_MAX) return 0;
    EnsureFuzzArchiveManager();
    std::vector<uint8_t> input(data, data + size);
    GLibMemStream stream(input.data(), uint32_t(input.size()));
    SaveDataHeader header;
    if (GFailed(ReadSaveHeader(&stream, "fuzz", header))) return 0;
    ReadSaveInfoBlock(&stream, header, false);
    SaveThumbnail thumbnail;
    ReadSaveThumbnailBlock(&stream, header, false, thumbnail);
    if (thumbnail.pixels.size() != header.ThumbnailBytes() && !thumbnail.pixels.empty()) std::abort();
    ReadSaveStateBlock(&stream, header);
    if (stream.Tell() > stream.GetSize()) std::abort();
    return 0;
}
