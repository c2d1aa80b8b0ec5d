#include "foundation/glib_archive_stream2.h"

#include <algorithm>
#include <cstring>

#include "foundation/secure_transform.h"

using archive_format::kBlockSize;

GLibArchiveStream2::GLibArchiveStream2(ref_ptr<IGStream> archive, std::array<ref_ptr<IGSecure>, 4> transforms,
                                       uint32_t offset, uint32_t size)
    : archive_(std::move(archive)), transforms_(std::move(transforms)), offset_(offset), size_(size) {}

IGBuffer* GLibArchiveStream2::LoadBlock(uint32_t block) {
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
        if (it->first != block) continue;
        cache_.splice(cache_.begin(), cache_, it);
        return cache_.front().second.Get();
    }
    const uint32_t start = block * kBlockSize;
    const uint32_t length = std::min(size_ - start, kBlockSize);
    if (!stored_.IsValid()) stored_ = NewBuffer();
    if (!stored_.IsValid()) return nullptr;
    stored_->Alloc(length);

    const uint32_t saved = archive_->Tell();
    archive_->Seek(offset_ + start);
    const bool complete = archive_->Read(stored_->GetData(), length) == length;
    archive_->Seek(saved);
    if (!complete) return nullptr;

    ref_ptr<IGBuffer> plain = DecodeWith(transforms_[block & 3].Get(), stored_.Get());
    if (!plain.IsValid()) return nullptr;
    cache_.emplace_front(block, plain);
    while (cache_.size() > kCachedBlocks) cache_.pop_back();
    return plain.Get();
}

uint32_t GLibArchiveStream2::Read(void* buffer, uint32_t count) {
    count = std::min(count, size_ - position_);
    auto* out = static_cast<uint8_t*>(buffer);
    uint32_t copied = 0;
    while (copied < count) {
        const uint32_t at = position_ + copied;
        IGBuffer* block = LoadBlock(at / kBlockSize);
        if (!block) break;
        const uint32_t within = at % kBlockSize;
        if (within >= block->GetSize()) break;
        const uint32_t piece = std::min(count - copied, block->GetSize() - within);
        std::memcpy(out + copied, block->GetData() + within, piece);
        copied += piece;
    }
    position_ += copied;
    return copied;
}

int32_t GLibArchiveStream2::Seek(uint32_t position) {
    position_ = std::min(position, size_);
    return 0;
}
