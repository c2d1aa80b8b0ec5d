/*
 * Copies a stream into a vector cut to the count Read returns.
 */
#include "tools/common/stream_bytes.h"

std::vector<uint8_t> StreamBytes(IGStream* stream) {
    std::vector<uint8_t> bytes(stream->GetSize());
    stream->Seek(0);
    bytes.resize(stream->Read(bytes.data(), uint32_t(bytes.size())));
    return bytes;
}
