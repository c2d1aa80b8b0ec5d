#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/archive_format.h"
#include "foundation/archive_header_key.h"
#include "foundation/binary_io.h"
#include "foundation/foundation_classes.h"
#include "foundation/glib_archive2.h"
#include "foundation/secure_transform.h"
#include "foundation_fixture.h"

// FoundationTest with every foundation class registered and the data transform module
// "secure.dll" loaded from the build's module folder.
class SecureTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        RegisterFoundationClasses(GetInterfaceMng());
        const char* bin = std::getenv("BROVEL_BINARY_DIR");
        ASSERT_NE(bin, nullptr) << "BROVEL_BINARY_DIR is not set";
        ASSERT_EQ(LoadModules((std::string(bin) + "/bin/module/secure.dll").c_str()), kGOk);
    }
    void TearDown() override {
        ResetArchiveHeaderKey();
        FoundationTest::TearDown();
    }
};

using NamedBytes = std::pair<std::string, std::vector<uint8_t>>;

// size bytes of a pattern that differs from block to block and seed to seed.
inline std::vector<uint8_t> PatternBytes(size_t size, uint32_t seed = 1) {
    std::vector<uint8_t> bytes(size);
    uint32_t x = seed * 2654435761u + 12345;
    for (uint8_t& b : bytes) {
        x = x * 1103515245u + 12345;
        b = uint8_t(x >> 16);
    }
    return bytes;
}

// An owning memory stream holding a copy of the bytes, at position 0.
inline ref_ptr<IGStream> MemStreamOf(const std::vector<uint8_t>& bytes) {
    ref_ptr<IGStream> stream(new GLibMemStream);
    if (!bytes.empty()) stream->Write(bytes.data(), uint32_t(bytes.size()));
    stream->Seek(0);
    return stream;
}

// Everything from the stream's position to its end, read in one call.
inline std::vector<uint8_t> ReadRest(IGStream* stream) {
    std::vector<uint8_t> bytes(stream->GetSize() - stream->Tell());
    bytes.resize(stream->Read(bytes.data(), uint32_t(bytes.size())));
    return bytes;
}

// An archive holding the entries, added in order, as bytes.
inline std::vector<uint8_t> BuildArchive(const std::vector<NamedBytes>& entries) {
    ref_ptr<IGStream> out(new GLibMemStream);
    ref_ptr<IGArchive> archive(new GLibArchive2);
    EXPECT_EQ(archive->Create(out.Get()), kGOk);
    for (const NamedBytes& entry : entries)
        EXPECT_EQ(archive->AddData(entry.first.c_str(), entry.second.data(), uint32_t(entry.second.size())), kGOk);
    EXPECT_EQ(archive->Finish(), kGOk);
    return StreamBytes(*out);
}

// The archive opened on a copy of the bytes; empty when Open fails.
inline ref_ptr<IGArchive> OpenArchiveBytes(const std::vector<uint8_t>& bytes) {
    ref_ptr<IGArchive> archive(new GLibArchive2);
    if (GFailed(archive->Open(MemStreamOf(bytes).Get()))) return {};
    return archive;
}

// Rewrites the plain header of an archive through the fixed-key transform.
inline void PatchHeader(std::vector<uint8_t>& bytes, const std::function<void(uint8_t*)>& change) {
    using namespace archive_format;
    ref_ptr<IGSecureMng> mng = NewSecureMng();
    ref_ptr<IGSecure> fixed = MakeSecure(mng.Get(), GetArchiveHeaderKey().data());
    ref_ptr<IGBuffer> header = DecodeWith(fixed.Get(), NewBufferWith(bytes.data(), kHeaderSize).Get());
    change(header->GetData());
    ref_ptr<IGBuffer> stored = EncodeWith(fixed.Get(), header.Get());
    std::copy(stored->GetData(), stored->GetData() + kHeaderSize, bytes.begin());
}

// Rewrites the index of an archive: the changed index is appended to the file and the
// header points at it.
inline void PatchIndex(std::vector<uint8_t>& bytes, const std::function<void(IGCDBNode*)>& change) {
    using namespace archive_format;
    std::vector<uint8_t> keys;
    uint32_t offset = 0, size = 0;
    PatchHeader(bytes, [&](uint8_t* header) {
        keys.assign(header + kHeaderKeyOffset, header + kHeaderKeyOffset + 4 * kSecureKeySize);
        offset = LoadLE32(header + kIndexOffsetField);
        size = LoadLE32(header + kIndexSizeField);
    });
    ref_ptr<IGSecureMng> mng = NewSecureMng();
    ref_ptr<IGBuffer> index = NewBufferWith(bytes.data() + offset, size);
    for (int k = 3; k >= 0; --k) index = DecodeWith(MakeSecure(mng.Get(), keys.data() + k * 16).Get(), index.Get());
    ref_ptr<IGCDBNode> root = NewCDBNode();
    ASSERT_NE(root->LoadFromBuffer(index.Get()), 0u);
    change(root.Get());
    root->SaveToBuffer(index);
    for (int k = 0; k < 4; ++k) index = EncodeWith(MakeSecure(mng.Get(), keys.data() + k * 16).Get(), index.Get());
    const uint32_t newOffset = uint32_t(bytes.size());
    bytes.insert(bytes.end(), index->GetData(), index->GetData() + index->GetSize());
    PatchHeader(bytes, [&](uint8_t* header) {
        StoreLE32(header + kIndexOffsetField, newOffset);
        StoreLE32(header + kIndexSizeField, index->GetSize());
    });
}

// Gives the entry of that stored name a size of its own in the index (its data stays).
inline void PatchEntrySize(std::vector<uint8_t>& bytes, const char* name, uint32_t size) {
    PatchIndex(bytes, [&](IGCDBNode* index) {
        auto* item = static_cast<IGCDBDataBinary*>(index->FindData(name));
        ASSERT_NE(item, nullptr) << name;
        std::vector<uint8_t> record(item->GetData(), item->GetData() + item->GetSize());
        StoreLE32(record.data() + archive_format::kEntrySizeField, size);
        ASSERT_EQ(item->SetBytes(record.data(), uint32_t(record.size())), kGOk);
    });
}
