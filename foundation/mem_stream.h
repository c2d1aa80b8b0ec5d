#pragma once
#include <cstdint>
#include <vector>

#include "foundation/glib_object.h"
#include "foundation/ref_ptr.h"
#include "foundation/stream.h"

// A stream held in memory as a list of fixed-size blocks, so that growing never moves
// data; or a view of a caller's memory, read and overwritten in place without copying.
class GLibMemStream : public GLibUnknown<IGStream> {
public:
    static constexpr uint32_t kBlockSize = 10240;

    // One block of the stream; a wrapped stream's blocks point into the caller's memory.
    class MemBlock : public GLibObject {
    public:
        MemBlock(uint8_t* bytes, bool owns) : bytes_(bytes), owns_(owns) {}
        MemBlock(const MemBlock&) = delete;
        MemBlock& operator=(const MemBlock&) = delete;
        ~MemBlock() override;
        uint8_t* Bytes() const { return bytes_; }

    private:
        uint8_t* bytes_;
        bool owns_;
    };
    using MemPtr = ref_ptr<MemBlock>;

    // An empty stream that owns its blocks.
    GLibMemStream() = default;
    // Wraps size bytes at data; the caller keeps them alive for the stream's lifetime.
    // The wrapped stream never grows.
    GLibMemStream(void* data, uint32_t size);

    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Write(const void* buffer, uint32_t count) override;
    // Any position is allowed, also past the size; returns 0.
    int32_t Seek(uint32_t position) override;
    uint32_t GetSize() override { return size_; }
    uint32_t Tell() override { return position_; }

    // Drops every block and becomes an empty owning stream.
    virtual void Clear();

    bool IsExternal() const { return external_; }
    size_t GetBlockListSize() const { return blocks_.size(); }
    bool HasBlock(size_t index) const { return index < blocks_.size() && blocks_[index].IsValid(); }

private:
    void MakeBlocks(uint32_t position, uint32_t count);
    template <class Copy>
    void CopyStretch(uint32_t count, Copy copy);

    bool external_ = false;
    std::vector<MemPtr> blocks_;
    uint32_t position_ = 0;
    uint32_t size_ = 0;
};
