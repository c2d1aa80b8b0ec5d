/*
 * Serves reads and writes at one shared position from a list of 10,240-byte blocks, either
 * allocated on demand or pointing into the caller's memory. Both directions first limit the count,
 * then have the blocks made, then copy piece by piece and move the position on. That order
 * matters, since the copy uses the block pointers unchecked.
 */
#include "foundation/mem_stream.h"

#include <algorithm>
#include <cstring>

GLibMemStream::MemBlock::~MemBlock() {
    if (owns_) delete[] bytes_;
}

GLibMemStream::GLibMemStream(void* data, uint32_t size) : external_(true), size_(size) {
    auto* bytes = static_cast<uint8_t*>(data);
    // Rounds up without adding to size, which could overflow: 10,241 bytes give 1 + 1 = 2 blocks.
    const uint32_t count = size / kBlockSize + (size % kBlockSize != 0);
    blocks_.reserve(count);
    for (uint32_t k = 0; k < count; ++k) blocks_.emplace_back(new MemBlock(bytes + size_t(k) * kBlockSize, false));
}

void GLibMemStream::MakeBlocks(uint32_t position, uint32_t count) {
    if (external_) return;
    // The block holding the end is made too, also when the end falls on a boundary.
    const size_t last = (uint64_t(position) + count) / kBlockSize;
    if (last >= blocks_.size()) blocks_.resize(last + 50);
    for (size_t k = position / kBlockSize; k <= last; ++k) {
        if (blocks_[k].IsValid()) continue;
        // Zeroed, so a gap left by seeking past the end and then writing reads back as zeros.
        auto* bytes = new uint8_t[kBlockSize]();
        blocks_[k] = MemPtr(new MemBlock(bytes, true));
    }
}

// Splits a stretch at block boundaries; copy(block bytes, offset into the caller's buffer, piece).
template <class Copy>
void GLibMemStream::CopyStretch(uint32_t count, Copy copy) {
    uint32_t done = 0;
    while (done < count) {
        const uint32_t p = position_ + done;
        const uint32_t offset = p % kBlockSize;
        // At position 10,000 a count of 500 splits into 240 bytes in block 0 and 260 in block 1.
        const uint32_t piece = std::min(count - done, kBlockSize - offset);
        copy(blocks_[p / kBlockSize].Get()->Bytes() + offset, done, piece);
        done += piece;
    }
    position_ += count;
}

uint32_t GLibMemStream::Read(void* buffer, uint32_t count) {
    count = position_ < size_ ? std::min(count, size_ - position_) : 0;
    MakeBlocks(position_, count);
    auto* out = static_cast<uint8_t*>(buffer);
    CopyStretch(count, [out](uint8_t* block, uint32_t at, uint32_t piece) { std::memcpy(out + at, block, piece); });
    return count;
}

uint32_t GLibMemStream::Write(const void* buffer, uint32_t count) {
    if (external_) {
        count = position_ < size_ ? std::min(count, size_ - position_) : 0;
    } else if (count > UINT32_MAX - position_) {
        // The end would not fit in the stream's 32-bit size: refuse rather than wrap.
        return 0;
    }
    MakeBlocks(position_, count);
    const auto* in = static_cast<const uint8_t*>(buffer);
    CopyStretch(count, [in](uint8_t* block, uint32_t at, uint32_t piece) { std::memcpy(block, in + at, piece); });
    // The copy has already moved position_ to the end of the stretch; overwriting inside the
    // stream keeps its size.
    if (!external_) size_ = std::max(size_, position_);
    return count;
}

int32_t GLibMemStream::Seek(uint32_t position) {
    position_ = position;
    return 0;
}

void GLibMemStream::Clear() {
    blocks_.clear();
    // A stream that was a view allocates its own blocks from here on.
    external_ = false;
    position_ = 0;
    size_ = 0;
}
