#pragma once
#include <array>
#include <cstdint>
#include <list>
#include <utility>

#include "foundation/archive_format.h"
#include "foundation/buffer.h"
#include "foundation/ig_secure.h"
#include "foundation/stream.h"

// A read-only stream over one entry of an archive. It decodes the entry lazily, block by
// block, and keeps the three most recently used decoded blocks. It shares the archive's
// stream, not the archive, so it stays usable after the archive is released; it puts the
// shared stream's position back after each block it reads.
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
    // The decoded block, or null when it cannot be read or decoded.
    IGBuffer* LoadBlock(uint32_t block);

    ref_ptr<IGStream> archive_;
    std::array<ref_ptr<IGSecure>, 4> transforms_;
    uint32_t offset_;
    uint32_t size_;
    uint32_t position_ = 0;
    std::list<std::pair<uint32_t, ref_ptr<IGBuffer>>> cache_;  // most recently used first
    ref_ptr<IGBuffer> stored_;                                   // the block as read, reused
};
