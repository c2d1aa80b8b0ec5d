/*
 * Reads an archive through its encoded header and index, or hands the writing of one to a creator.
 * For reading, Open decodes the header with a fixed key, LoadIndex decodes the index with the keys
 * found there, and OpenEntry turns an index record into a stream over that entry. For writing,
 * Create or CreateFile must come before the add calls, and Finish ends the run. The two sides keep
 * separate state: index_ serves reading, creator_ writing.
 */
#include "foundation/glib_archive2.h"

#include <array>
#include <cstring>

#include "foundation/archive_format.h"
#include "foundation/archive_header_key.h"
#include "foundation/binary_io.h"
#include "foundation/glib_archive_stream2.h"
#include "foundation/mem_stream.h"
#include "foundation/secure_transform.h"

using namespace archive_format;

GResult GLibArchive2::Open(IGStream* stream) {
    fault_ = ArchiveFault::kNone;
    if (!stream) return kGFail;
    start_ = stream->Tell();
    secure_ = NewSecureMng();
    if (!secure_.IsValid()) return FailOpen(ArchiveFault::kNoTransform);
    stream_ = ref_ptr<IGStream>(stream);
    streamSize_ = stream->GetSize();

    ref_ptr<IGBuffer> stored = NewBuffer();
    if (!stored.IsValid()) return kGFail;
    (void)stored->Alloc(kHeaderSize);  // infallible
    // The header is taken from the stream's current position; a stream with too few bytes left for
    // one is refused as kShort.
    if (stream->Read(stored->GetData(), kHeaderSize) != kHeaderSize) return FailOpen(ArchiveFault::kShort);
    ref_ptr<IGSecure> fixed = MakeSecure(secure_.Get(), GetArchiveHeaderKey().data());
    ref_ptr<IGBuffer> header = DecodeWith(fixed.Get(), stored.Get());
    if (!header.IsValid()) return FailOpen(ArchiveFault::kNoTransform);

    const char* version;
    if (std::memcmp(header->GetData(), kMagic21, kMagicSize) == 0) {
        version = "2.1";
        upperCase_ = true;
    } else if (std::memcmp(header->GetData(), kMagic20, kMagicSize) == 0) {
        version = "2.0";
        upperCase_ = false;
    } else {
        return FailOpen(ArchiveFault::kHeader);
    }
    if (const ArchiveFault fault = LoadIndex(header->GetData()); fault != ArchiveFault::kNone)
        return FailOpen(fault);
    // The version is put into the loaded index as an item of its own, so a caller of GetIndex can
    // read it there.
    IGCDBDataString* item = index_->GetStringData(std::string(kVersionItemName).c_str());
    if (!item) return kGFail;
    return item->SetString(version);
}

ArchiveFault GLibArchive2::LoadIndex(const uint8_t* header) {
    const uint32_t offset = LoadLE32(header + kIndexOffsetField);
    const uint32_t size = LoadLE32(header + kIndexSizeField);
    // The index must lie inside the stream: checked before anything is allocated for it.
    if (uint64_t(offset) + size > streamSize_) return ArchiveFault::kCut;
    ref_ptr<IGBuffer> index = NewBuffer();
    if (!index.IsValid()) return ArchiveFault::kIndex;
    (void)index->Alloc(size);  // infallible
    stream_->Seek(offset);
    if (stream_->Read(index->GetData(), size) != size) return ArchiveFault::kCut;
    // The creator encodes the index with keys 0, 1, 2 and 3 in turn, so the layers must come off
    // in reverse, key 3 first.
    for (int k = 3; k >= 0; --k) {
        ref_ptr<IGSecure> secure = MakeSecure(secure_.Get(), header + kHeaderKeyOffset + k * kSecureKeySize);
        index = DecodeWith(secure.Get(), index.Get());
        if (!index.IsValid()) return ArchiveFault::kIndex;
    }
    ref_ptr<IGCDBNode> root = NewCDBNode();
    if (!root.IsValid()) return ArchiveFault::kIndex;
    ref_ptr<GLibMemStream> image(new GLibMemStream(index->GetData(), index->GetSize()));
    if (root->Load(image.Get()) == 0) return ArchiveFault::kIndex;
    // Stored only after the load succeeded, because OpenEntry and GetIndex take a valid index_ to
    // mean that an archive is open.
    index_ = root;
    return ArchiveFault::kNone;
}

GResult GLibArchive2::OpenEntry(const char* name, ref_ptr<IGStream>& out) {
    entryFault_ = ArchiveFault::kNone;
    if (!index_.IsValid() || !name) return kGFail;
    const std::string path = upperCase_ ? UpperCaseName(name) : std::string(name);
    IGCDBData* data = index_->FindData(path.c_str());
    // A missing name and an item that is not binary, such as the version string Open adds, are no
    // entries: the call fails but entryFault_ stays kNone.
    if (!data || data->GetType() != kCDBBinary) return kGFail;
    auto* binary = static_cast<IGCDBDataBinary*>(data);
    ArchiveEntry entry;
    if (!ParseEntry(binary->GetData(), binary->GetSize(), entry)) return FailEntry(ArchiveFault::kEntryRecord);
    // The sum is taken in 64 bits: offset 0xFFFFFFF0 plus size 0x20 gives 0x100000010 and is
    // refused, where 32 bits would wrap to 0x10 and could pass.
    if (uint64_t(entry.offset) + entry.size > streamSize_) return FailEntry(ArchiveFault::kEntryPastEnd);
    std::array<ref_ptr<IGSecure>, 4> transforms;
    for (size_t k = 0; k < 4; ++k) {
        transforms[k] = MakeSecure(secure_.Get(), entry.keys[k].data());
        if (!transforms[k].IsValid()) return FailEntry(ArchiveFault::kNoTransform);
    }
    out = ref_ptr<IGStream>(new GLibArchiveStream2(stream_, std::move(transforms), entry.offset, entry.size));
    return kGOk;
}

GResult GLibArchive2::GetIndex(ref_ptr<IGCDBNode>& out) {
    if (!index_.IsValid()) return kGFail;
    out = index_;
    return kGOk;
}

GResult GLibArchive2::CreateFile(const char* path) {
    ref_ptr<GLibAtomicFileStream> file(new GLibAtomicFileStream);
    if (!file->Begin(path)) return kGFail;
    const GResult result = Create(file.Get());
    // Create releases file_ when it starts, so the new file can be stored only after it returns.
    // If Create failed, file_ stays empty and Finish has nothing to commit.
    if (GSucceeded(result)) file_ = file;
    return result;
}

GResult GLibArchive2::Create(IGStream* stream) {
    file_.Release();
    creator_ = ref_ptr<GLibArchive2Creator>(new GLibArchive2Creator(keySource_.Get()));
    const GResult result = creator_->Begin(stream);
    // Without a creator, the add calls and Finish answer kGFail until a new Create succeeds.
    if (GFailed(result)) creator_.Release();
    return result;
}

GResult GLibArchive2::AddData(const char* name, const void* data, uint32_t size) {
    return creator_.IsValid() ? creator_->AddData(name, data, size) : kGFail;
}

GResult GLibArchive2::AddStream(const char* name, IGStream* source, uint32_t reserved) {
    return creator_.IsValid() ? creator_->AddStream(name, source, reserved) : kGFail;
}

GResult GLibArchive2::Reserved() { return creator_.IsValid() ? creator_->Reserved() : kGFail; }

GResult GLibArchive2::Finish() {
    if (!creator_.IsValid()) return kGFail;
    GResult result = creator_->Finish();
    // The creator is dropped whatever its result, so a second Finish fails. Commit runs only after
    // a successful finish; with a stream given straight to Create, file_ is empty and the
    // creator's result stands.
    creator_.Release();
    if (file_.IsValid()) {
        if (GSucceeded(result) && !file_->Commit()) result = kGFail;
        file_.Release();  // an uncommitted file goes with its temporary file
    }
    return result;
}
