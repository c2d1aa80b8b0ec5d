/*
 * Checks how GLibArchiveStream2 reads one entry out of a larger archive stream that it shares.
 * Build lays out encoded bytes with filler on both sides, keeps the plain bytes for comparison and
 * opens the entry over them with four counting transforms. Tests then read through the entry and
 * compare bytes, positions and decode counts, which tell whether a block was decoded whole or by
 * range. Build has to run first in a test, since the other helpers use what it sets.
 */
#include <gtest/gtest.h>

#include "foundation/archive_format.h"
#include "foundation/glib_archive_stream2.h"
#include "foundation_fixture.h"

namespace {

using archive_format::kBlockSize;

// A transform that XORs every byte with its own mark and counts what it decodes.
class MarkSecure : public GLibUnknown<IGSecure> {
public:
    explicit MarkSecure(uint8_t mark) : mark_(mark) {}
    // XOR with the same mark undoes itself, so encoding is the same operation; a call here would
    // raise decodes too.
    [[nodiscard]] GResult Encode(IGBuffer* input, void** out) override { return Decode(input, out); }
    [[nodiscard]] GResult Decode(IGBuffer* input, void** out) override {
        ++decodes;
        if (fail) return kGFail;
        ref_ptr<IGBuffer> result = NewBufferWith(input->GetData(), input->GetSize());
        for (uint32_t i = 0; i < result->GetSize(); ++i) result->GetData()[i] ^= mark_;
        // The local ref_ptr drops its reference on return, so the caller needs one of its own.
        result->AddRef();
        *out = static_cast<IUnknown*>(result.Get());
        return kGOk;
    }
    // With ranges set, it also decodes pieces of a block in place and counts their bytes.
    [[nodiscard]] GResult DecodeAt(uint32_t, const uint8_t* in, uint8_t* out, uint32_t size) override {
        // Refusing here makes the stream fall back to Decode on the whole block, which the tests
        // that count decodes rely on.
        if (!ranges) return kGFail;
        for (uint32_t i = 0; i < size; ++i) out[i] = in[i] ^ mark_;
        rangeBytes += size;
        return kGOk;
    }
    int decodes = 0;
    uint32_t rangeBytes = 0;
    bool fail = false;
    bool ranges = false;

private:
    uint8_t mark_;
};

// An entry of plain bytes stored at an offset of an archive stream, block n marked with
// (n & 3) + 1, as the archive stores it.
class GLibArchiveStream2Test : public FoundationTest {
protected:
    static constexpr uint32_t kOffset = 50;

    void Build(uint32_t size) {
        plain.resize(size);
        for (uint32_t i = 0; i < size; ++i) plain[i] = uint8_t(i * 7 + i / kBlockSize);
        std::vector<uint8_t> stored(kOffset, 0xEE);
        // Blocks 0 to 3 get marks 1 to 4, and block 4 would get 1 again. A block decoded with its
        // neighbour's transform comes out wrong: stored with 2 and decoded with 1, a byte is off
        // by XOR 3.
        for (uint32_t i = 0; i < size; ++i) stored.push_back(plain[i] ^ uint8_t((i / kBlockSize & 3) + 1));
        // Filler after the entry means a read that ignored the entry's size would return 0xEE
        // bytes instead of running out of data.
        stored.resize(stored.size() + 30, 0xEE);
        archive = ref_ptr<IGStream>(new GLibMemStream);
        archive->Write(stored.data(), uint32_t(stored.size()));
        archive->Seek(7);
        std::array<ref_ptr<IGSecure>, 4> transforms;
        for (int k = 0; k < 4; ++k) {
            // Raw pointers for reading the counters; the references held by the entry keep the
            // transforms alive.
            marks[k] = new MarkSecure(uint8_t(k + 1));
            transforms[k] = ref_ptr<IGSecure>(marks[k]);
        }
        entry = ref_ptr<IGStream>(new GLibArchiveStream2(archive, transforms, kOffset, size));
    }

    int Decodes() const { return marks[0]->decodes + marks[1]->decodes + marks[2]->decodes + marks[3]->decodes; }

    // A short read shows as a shorter vector, because the result is cut to the count Read
    // returned.
    std::vector<uint8_t> Read(uint32_t at, uint32_t count) {
        entry->Seek(at);
        std::vector<uint8_t> bytes(count);
        bytes.resize(entry->Read(bytes.data(), count));
        return bytes;
    }
    std::vector<uint8_t> ReadRest() { return Read(entry->Tell(), entry->GetSize() - entry->Tell()); }
    std::vector<uint8_t> Plain(uint32_t at, uint32_t count) const {
        return std::vector<uint8_t>(plain.begin() + at, plain.begin() + at + count);
    }

    std::vector<uint8_t> plain;
    ref_ptr<IGStream> archive;
    ref_ptr<IGStream> entry;
    MarkSecure* marks[4] = {};
};

TEST_F(GLibArchiveStream2Test, AReadAcrossABlockBoundaryJoinsTwoBlocksWithConsecutiveKeys) {
    Build(3 * kBlockSize);
    EXPECT_EQ(Read(kBlockSize - 10, 20), Plain(kBlockSize - 10, 20));
    EXPECT_EQ(marks[0]->decodes, 1);
    EXPECT_EQ(marks[1]->decodes, 1);
    EXPECT_EQ(entry->Tell(), kBlockSize + 10);
    EXPECT_EQ(archive->Tell(), 7u);  // the shared stream's position is put back
}

// A transform that decodes ranges decodes what is read and nothing more.
TEST_F(GLibArchiveStream2Test, RangesAreDecodedInPlaceWhereTheTransformAllows) {
    Build(3 * kBlockSize);
    for (MarkSecure* mark : marks) mark->ranges = true;
    EXPECT_EQ(Read(kBlockSize - 10, 20), Plain(kBlockSize - 10, 20));
    // 77 + 4096 = 4173 bytes have to fit in one block, or block 2 could not supply all 4096.
    EXPECT_EQ(Read(2 * kBlockSize + 77, 4096), Plain(2 * kBlockSize + 77, 4096));
    EXPECT_EQ(Decodes(), 0);
    EXPECT_EQ(marks[0]->rangeBytes, 10u);
    EXPECT_EQ(marks[1]->rangeBytes, 10u);
    EXPECT_EQ(marks[2]->rangeBytes, 4096u);
    EXPECT_EQ(archive->Tell(), 7u);
    entry->Seek(0);
    EXPECT_EQ(ReadRest(), plain);
}

TEST_F(GLibArchiveStream2Test, ReadsStopAtTheEndAndSeeksStopThere) {
    Build(kBlockSize + 100);
    EXPECT_EQ(Read(kBlockSize + 90, 50), Plain(kBlockSize + 90, 10));
    EXPECT_EQ(entry->Seek(kBlockSize * 5), 0);
    EXPECT_EQ(entry->Tell(), kBlockSize + 100);
    uint8_t byte;
    EXPECT_EQ(entry->Read(&byte, 1), 0u);
    entry->Seek(0);
    EXPECT_EQ(ReadRest(), plain);
}

TEST_F(GLibArchiveStream2Test, ThreeDecodedBlocksStayAndAFourthPushesTheOldestOut) {
    Build(4 * kBlockSize);
    // The second round finds the three blocks already decoded and leaves block 0 as the one used
    // longest ago.
    for (uint32_t block : {0u, 1u, 2u, 0u, 1u, 2u}) Read(block * kBlockSize, 4);
    EXPECT_EQ(Decodes(), 3);
    Read(3 * kBlockSize, 4);  // pushes out block 0, the least recently used
    EXPECT_EQ(Decodes(), 4);
    Read(2 * kBlockSize, 4);
    EXPECT_EQ(Decodes(), 4);
    EXPECT_EQ(Read(0, 4), Plain(0, 4));
    EXPECT_EQ(Decodes(), 5);
}

TEST_F(GLibArchiveStream2Test, AFailedDecodeEndsTheReadWithWhatWasCopied) {
    Build(2 * kBlockSize);
    marks[1]->fail = true;
    EXPECT_EQ(Read(kBlockSize - 5, 20), Plain(kBlockSize - 5, 5));
    EXPECT_EQ(entry->Tell(), kBlockSize);
    EXPECT_TRUE(Read(kBlockSize, 4).empty());
}

TEST_F(GLibArchiveStream2Test, AShortArchiveStreamEndsTheRead) {
    Build(2 * kBlockSize);
    // The archive file lost its tail after the entry was opened.
    std::vector<uint8_t> cut = StreamBytes(*archive);
    // Keeps block 0 and ten bytes of block 1. The read below wants seven of those ten, yet a block
    // that is cut short yields nothing, so it ends after three bytes.
    cut.resize(kOffset + kBlockSize + 10);
    auto* shorter = new GLibMemStream;
    shorter->Write(cut.data(), uint32_t(cut.size()));
    std::array<ref_ptr<IGSecure>, 4> transforms;
    // New references are taken before entry is replaced, because dropping the old entry would
    // otherwise free the transforms.
    for (int k = 0; k < 4; ++k) transforms[k] = ref_ptr<IGSecure>(marks[k]);
    entry = ref_ptr<IGStream>(new GLibArchiveStream2(ref_ptr<IGStream>(shorter), transforms, kOffset, 2 * kBlockSize));
    EXPECT_EQ(Read(kBlockSize - 3, 10), Plain(kBlockSize - 3, 3));
}

TEST_F(GLibArchiveStream2Test, EntryStreamsWriteNothing) {
    Build(10);
    EXPECT_EQ(entry->Write("abc", 3), 0u);
    EXPECT_EQ(ReadRest(), plain);
}

}  // namespace
