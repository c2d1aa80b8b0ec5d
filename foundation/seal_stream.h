#pragma once
#include <cstdint>
#include <string>

#include "foundation/mem_stream.h"

// A memory stream whose whole content is written out sealed and read back unsealed: a
// 16-byte header (tag, checksum, random word, plain size; some header bytes exchanged)
// and the LZSS form of the complemented bytes. It holds at least 100 bytes from the
// start, so content shorter than that is followed by zeros.
//
// Bound to a file, it writes itself back there when another file is opened through it or
// when it is destroyed. It binds only to a file it has loaded successfully, so a damaged
// file is never written over by a stream that could not read it.
class GLibSealStream : public GLibMemStream {
public:
    static constexpr uint32_t kHeaderSize = 16;
    static constexpr uint32_t kMinimumSize = 100;

    GLibSealStream();
    ~GLibSealStream() override;

    // Seals the whole content at the target's position; the bytes written (0 when empty).
    virtual uint32_t WriteTo(IGStream* target);
    // Reads one sealed image at the source's position and leaves the source right after it.
    virtual bool LoadFrom(IGStream* source);
    // Replaces the file with the sealed content (through a temporary file and a rename);
    // the bytes written, 0 when the stream is empty or the file cannot be written.
    virtual uint32_t SaveFile(const char* path);
    // Loads a sealed file; unless readOnly, a successful load binds the stream to it. A
    // missing file fails a read-only open; a writable one succeeds without loading.
    virtual bool Open(const char* path, bool readOnly);

    const std::string& GetBoundPath() const { return path_; }

    // The checksum of the plain bytes: the sum of (byte + index mod 253), wrapping.
    static uint32_t Checksum(const uint8_t* data, uint32_t size);
    // The header's byte exchange; its own inverse.
    static void ExchangeHeader(uint8_t header[kHeaderSize]);

private:
    void ResetToZeros();

    std::string path_;
};
