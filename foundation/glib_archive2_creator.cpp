/*
 * Writes an archive in one forward pass and then goes back to fill in its header. Begin draws the
 * four index keys and writes a placeholder header, AddStream appends encoded blocks and files a
 * record in the in-memory index, and Finish appends the encoded index and overwrites the
 * placeholder. AddData is AddStream over a memory block. The calls share nextOffset_, which tracks
 * where the next entry starts, and failed_, which once set by an add call stays set until another
 * Begin.
 */
#include "foundation/glib_archive2_creator.h"

#include <algorithm>
#include <cstring>

#include "foundation/archive_header_key.h"
#include "foundation/binary_io.h"
#include "foundation/mem_stream.h"
#include "foundation/safe_path.h"
#include "foundation/secure_transform.h"

using namespace archive_format;

GResult GLibArchive2Creator::Begin(IGStream* stream) {
    if (!secure_.IsValid()) secure_ = NewSecureMng();
    if (!secure_.IsValid() || !stream) return kGFail;
    stream_ = ref_ptr<IGStream>(stream);
    start_ = stream->Tell();
    index_ = NewCDBNode();
    if (!index_.IsValid()) return kGFail;
    header_.fill(0);
    std::memcpy(header_.data(), kMagic21, kMagicSize);
    for (uint32_t k = 0; k < 4; ++k)
        std::memcpy(header_.data() + kHeaderKeyOffset + k * kSecureKeySize, secure_->NewKey(), kSecureKeySize);
    failed_ = !WriteAll(header_.data(), kHeaderSize);
    // Entry data starts right behind the header, so the first entry's offset is kHeaderSize.
    nextOffset_ = kHeaderSize;
    return failed_ ? kGFail : kGOk;
}

GResult GLibArchive2Creator::AddData(const char* name, const void* data, uint32_t size) {
    // Null data counts as an empty entry, whatever size says.
    ref_ptr<GLibMemStream> source(new GLibMemStream(const_cast<void*>(data), data ? size : 0));
    return AddStream(name, source.Get(), 0);
}

GResult GLibArchive2Creator::AddStream(const char* name, IGStream* source, uint32_t) {
    if (!stream_.IsValid()) return kGFail;
    // Names become index paths that readers turn into file names: they must stay relative
    // and free of empty, "." and ".." components. An entry left out fails the archive, so
    // that a caller who checks only Finish still learns of it.
    if (!source || !name || !IsSafeRelativePath(name)) {
        failed_ = true;
        return kGFail;
    }
    const uint32_t position = source->Tell();
    const uint32_t total = source->GetSize();
    ArchiveEntry entry;
    // The entry runs from the source's current position to its end: a source of 300 bytes standing
    // at 100 gives 200, and one at its end gives an empty entry.
    entry.size = total > position ? total - position : 0;
    entry.offset = nextOffset_;
    if (uint64_t(nextOffset_) + entry.size > UINT32_MAX) {
        // Positions are 32-bit: the archive cannot hold this entry.
        failed_ = true;
        return kGFail;
    }
    nextOffset_ += entry.size;
    // An empty entry draws no keys and writes no blocks, but its record below still goes into the
    // index.
    if (entry.size != 0) {
        for (Key& key : entry.keys) std::memcpy(key.data(), secure_->NewKey(), kSecureKeySize);
        if (!CopyBlocks(source, entry.size, entry)) failed_ = true;
    }
    const std::array<uint8_t, kEntrySize> record = SerializeEntry(entry);
    IGCDBDataBinary* item = index_->GetBinaryData(UpperCaseName(name).c_str());
    if (!item || GFailed(item->SetBytes(record.data(), kEntrySize))) failed_ = true;
    // The caller gets its source back at the position it had, even when copying failed.
    source->Seek(position);
    return failed_ ? kGFail : kGOk;
}

bool GLibArchive2Creator::CopyBlocks(IGStream* source, uint32_t size, const ArchiveEntry& entry) {
    std::array<ref_ptr<IGSecure>, 4> transforms;
    for (size_t k = 0; k < 4; ++k) {
        transforms[k] = MakeSecure(secure_.Get(), entry.keys[k].data());
        if (!transforms[k].IsValid()) return false;
    }
    ref_ptr<IGBuffer> plain = NewBuffer();
    if (!plain.IsValid()) return false;
    uint32_t remaining = size;
    // The four transforms take turns: blocks 0 to 3 use transforms 0 to 3 and block 4 uses
    // transform 0 again. The reading stream picks them by the same rule, so both must change
    // together.
    for (uint32_t block = 0; remaining > 0; ++block) {
        const uint32_t length = std::min(remaining, kBlockSize);
        (void)plain->Alloc(length);  // infallible
        // A source that delivers less than its size promised leaves the entry short:
        // the archive is refused rather than padded with bytes nobody wrote.
        if (source->Read(plain->GetData(), length) != length) return false;
        // The encoded block is written with the plain length, so a transform must keep the size;
        // offsets in the index and the reader's block positions depend on it.
        ref_ptr<IGBuffer> stored = EncodeWith(transforms[block & 3].Get(), plain.Get());
        if (!stored.IsValid() || !WriteAll(stored->GetData(), length)) return false;
        remaining -= length;
    }
    return true;
}

GResult GLibArchive2Creator::Finish() {
    if (!stream_.IsValid()) return kGFail;
    ref_ptr<IGBuffer> index;
    index_->SaveToBuffer(index);
    // The key order matters: LoadIndex undoes these layers from key 3 down to key 0.
    for (uint32_t k = 0; k < 4 && index.IsValid(); ++k) {
        ref_ptr<IGSecure> secure = MakeSecure(secure_.Get(), header_.data() + kHeaderKeyOffset + k * kSecureKeySize);
        index = EncodeWith(secure.Get(), index.Get());
    }
    if (!index.IsValid()) return kGFail;
    // The index goes where the stream stands now, so this position must be taken before the index
    // is written.
    StoreLE32(header_.data() + kIndexOffsetField, stream_->Tell() - start_);
    StoreLE32(header_.data() + kIndexSizeField, index->GetSize());
    // After an earlier failure the index and header are still written, but the result is kGFail,
    // which keeps GLibArchive2 from committing its file.
    if (!WriteAll(index->GetData(), index->GetSize())) failed_ = true;

    // Rewriting the header moves the stream back to the start, so the end is kept to leave the
    // caller's stream behind the index.
    const uint32_t end = stream_->Tell();
    stream_->Seek(start_);
    ref_ptr<IGBuffer> plainHeader = NewBufferWith(header_.data(), kHeaderSize);
    ref_ptr<IGSecure> fixed = MakeSecure(secure_.Get(), GetArchiveHeaderKey().data());
    ref_ptr<IGBuffer> storedHeader = EncodeWith(fixed.Get(), plainHeader.Get());
    if (!storedHeader.IsValid() || !WriteAll(storedHeader->GetData(), kHeaderSize)) failed_ = true;
    stream_->Seek(end);
    return failed_ ? kGFail : kGOk;
}

bool GLibArchive2Creator::WriteAll(const void* data, uint32_t size) { return stream_->Write(data, size) == size; }
