// Loading any bytes as a sealed image: a load either fails or leaves the source inside
// its bounds, and a loaded stream seals back to an image that loads the same.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "foundation/seal_stream.h"

namespace {

std::vector<uint8_t> Contents(GLibMemStream& stream) {
    std::vector<uint8_t> bytes(stream.GetSize());
    stream.Seek(0);
    stream.Read(bytes.data(), uint32_t(bytes.size()));
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > UINT32_MAX) return 0;
    std::vector<uint8_t> input(data, data + size);
    GLibMemStream source(input.data(), uint32_t(input.size()));
    GLibSealStream sealed;
    if (!sealed.LoadFrom(&source)) return 0;
    if (source.Tell() > source.GetSize()) std::abort();
    const std::vector<uint8_t> plain = Contents(sealed);

    GLibMemStream image;
    sealed.WriteTo(&image);
    image.Seek(0);
    GLibSealStream again;
    if (!again.LoadFrom(&image) || Contents(again) != plain) std::abort();
    return 0;
}
