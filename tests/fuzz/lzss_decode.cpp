// LZSS decoding of any bytes: every decoder must stay inside its input and output,
// and the measuring and decoding runs must agree.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "foundation/lzss.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > UINT32_MAX) return 0;
    const auto length = uint32_t(size);
    GLibLZSS codec;
    const uint32_t measured = codec.GetDecodedSize(data, length);

    uint8_t* out = nullptr;
    uint32_t outSize = 0;
    if (codec.Decode(data, length, &out, &outSize, true) == kGOk) {
        std::unique_ptr<uint8_t[]> owned(out);
        if (outSize != measured) std::abort();
    }
    // A length taken from the first bytes, as a sealed file's header would give it.
    if (size >= 2) {
        const uint32_t wanted = uint32_t(data[0]) | uint32_t(data[1]) << 8;
        std::vector<uint8_t> buffer(wanted);
        uint8_t* p = buffer.data();
        uint32_t consumed = 0;
        if (codec.DecodeLength(data + 2, length - 2, &p, wanted, &consumed, false) == kGOk && consumed > length - 2)
            std::abort();
    }
    return 0;
}
