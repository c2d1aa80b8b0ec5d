/*
 * Stream reads that either leave the position as they found it or run to the end; a null stream
 * yields nothing.
 */
#include "imaging/stream_reads.h"

uint32_t PeekStream(IGStream* stream, void* buffer, uint32_t count) {
    if (!stream) return 0;
    const uint32_t start = stream->Tell();
    const uint32_t got = stream->Read(buffer, count);
    stream->Seek(start);
    return got;
}

bool ReadStreamRest(IGStream* stream, std::vector<uint8_t>& bytes) {
    bytes.clear();
    if (!stream) return false;
    const uint32_t size = stream->GetSize();
    const uint32_t position = stream->Tell();
    // At or past the end, size − position would wrap around, so this returns an empty success
    // first.
    if (position >= size) return true;
    bytes.resize(size - position);
    return stream->Read(bytes.data(), uint32_t(bytes.size())) == bytes.size();
}
