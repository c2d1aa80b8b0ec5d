#pragma once
#include <array>
#include <cstdint>
#include <list>
#include <utility>

#include "foundation/archive_format.h"
#include "foundation/buffer.h"
#include "foundation/ig_secure.h"
#include "foundation/stream.h"

// A read-only stream over one entry of an archive. It decodes only what is read: with
// transforms that can start inside a block, the bytes asked for go from the archive
// straight into the caller's buffer and are decoded there; with others it decodes whole
// blocks and keeps the three most recently used. It shares the archive's stream, not the
// archive, so it stays usable after the archive is released; it puts the shared stream's
// position back after each read of it.
class GLibArchiveStream2 : public GLibUnknown<IGStream> {
public:
    static constexpr size_t kCachedBlocks = 3;

    GLibArchiveStream2(ref_ptr<IGStream> archive, std::array<ref_ptr<IGSecure>, 4> transforms, uint32_t offset,
                       uint32_t size);

    // Stops early, with the bytes copied so far, when a block cannot be read or decoded.
    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Write(const void*, uint32_t) override { return 0; }
    // Absolute; a position past the end becomes the end. Answers 0.
    int32_t Seek(uint32_t position) override;
    uint32_t GetSize() override { return size_; }
    uint32_t Tell() override { return position_; }

private:
    // Reads stored bytes of the entry from the archive; false when it delivers fewer.
    bool ReadStored(uint32_t at, uint8_t* out, uint32_t count);
    // The piece of a block read and decoded in place, when the transform decodes ranges.
    bool ReadDecoded(uint32_t block, uint32_t within, uint8_t* out, uint32_t count);
    // The decoded block, or null when it cannot be read or decoded.
    IGBuffer* LoadBlock(uint32_t block);
    IGBuffer* CachedBlock(uint32_t block);

    ref_ptr<IGStream> archive_;
    std::array<ref_ptr<IGSecure>, 4> transforms_;
    uint32_t offset_;
    uint32_t size_;
    uint32_t position_ = 0;
    std::list<std::pair<uint32_t, ref_ptr<IGBuffer>>> cache_;  // most recently used first
    ref_ptr<IGBuffer> stored_;                                   // the block as read, reused
    bool wholeBlocks_ = false;                                   // a transform cannot decode ranges
};
