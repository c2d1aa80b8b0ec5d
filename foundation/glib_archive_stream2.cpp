/*
 * Serves reads of one archive entry by splitting them at block boundaries and decoding each piece.
 * Read first looks for the block in the cache, then tries to decode just the wanted range in
 * place, and falls back to LoadBlock, which decodes the whole block and caches it. position_
 * belongs to this stream alone, while the archive's stream is shared.
 */
#include "foundation/glib_archive_stream2.h"

#include <algorithm>
#include <cstring>

#include "foundation/secure_transform.h"

using archive_format::kBlockSize;

GLibArchiveStream2::GLibArchiveStream2(ref_ptr<IGStream> archive, std::array<ref_ptr<IGSecure>, 4> transforms,
                                       uint32_t offset, uint32_t size)
    : archive_(std::move(archive)), transforms_(std::move(transforms)), offset_(offset), size_(size) {}

bool GLibArchiveStream2::ReadStored(uint32_t at, uint8_t* out, uint32_t count) {
    // Other users of the shared stream rely on its position, so it is restored even after a short
    // read.
    const uint32_t saved = archive_->Tell();
    archive_->Seek(offset_ + at);
    const bool complete = archive_->Read(out, count) == count;
    archive_->Seek(saved);
    return complete;
}

IGBuffer* GLibArchiveStream2::CachedBlock(uint32_t block) {
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
        if (it->first != block) continue;
        // Moves the found block to the front, which keeps the least recently used one at the back,
        // where LoadBlock evicts.
        cache_.splice(cache_.begin(), cache_, it);
        return cache_.front().second.Get();
    }
    return nullptr;
}

bool GLibArchiveStream2::ReadDecoded(uint32_t block, uint32_t within, uint8_t* out, uint32_t count) {
    if (wholeBlocks_) return false;
    if (!ReadStored(block * kBlockSize + within, out, count)) return false;
    IGSecure* transform = transforms_[block & 3].Get();
    if (transform && GSucceeded(transform->DecodeAt(within, out, out, count))) return true;
    // Remembered for the stream's lifetime, so later reads go straight to whole blocks. Undecoded
    // bytes left in the caller's buffer are overwritten when LoadBlock succeeds.
    wholeBlocks_ = true;
    return false;
}

// The cache owns the returned buffer, and loading further blocks can evict it, so the caller must
// use it before the next load.
IGBuffer* GLibArchiveStream2::LoadBlock(uint32_t block) {
    if (IGBuffer* cached = CachedBlock(block)) return cached;
    const uint32_t start = block * kBlockSize;
    const uint32_t length = std::min(size_ - start, kBlockSize);
    if (!stored_.IsValid()) stored_ = NewBuffer();
    if (!stored_.IsValid()) return nullptr;
    (void)stored_->Alloc(length);  // infallible
    if (!ReadStored(start, stored_->GetData(), length)) return nullptr;
    ref_ptr<IGBuffer> plain = DecodeWith(transforms_[block & 3].Get(), stored_.Get());
    if (!plain.IsValid()) return nullptr;
    cache_.emplace_front(block, plain);
    while (cache_.size() > kCachedBlocks) cache_.pop_back();
    return plain.Get();
}

uint32_t GLibArchiveStream2::Read(void* buffer, uint32_t count) {
    // Seek and Read keep position_ at or below size_, so this subtraction cannot wrap.
    count = std::min(count, size_ - position_);
    auto* out = static_cast<uint8_t*>(buffer);
    uint32_t copied = 0;
    while (copied < count) {
        const uint32_t at = position_ + copied;
        const uint32_t block = at / kBlockSize;
        const uint32_t within = at % kBlockSize;
        // A piece ends with the request, the block or the entry, whichever comes first: with 25
        // bytes wanted and 10 left in the block, it is 10.
        const uint32_t piece = std::min(count - copied, std::min(size_ - block * kBlockSize, kBlockSize) - within);
        if (!CachedBlock(block) && ReadDecoded(block, within, out + copied, piece)) {
            copied += piece;
            continue;
        }
        IGBuffer* decoded = LoadBlock(block);
        if (!decoded || within >= decoded->GetSize()) break;
        const uint32_t available = std::min(piece, decoded->GetSize() - within);
        std::memcpy(out + copied, decoded->GetData() + within, available);
        copied += available;
    }
    position_ += copied;
    return copied;
}

int32_t GLibArchiveStream2::Seek(uint32_t position) {
    position_ = std::min(position, size_);
    return 0;
}
