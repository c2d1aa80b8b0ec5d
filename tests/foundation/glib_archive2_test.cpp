/*
 * Tests GLibArchive2 as writer and reader: archives are built in memory or in a folder, opened
 * again, and read back or damaged on purpose. Writing runs in a fixed order: Create or CreateFile,
 * then AddData or AddStream, then Finish. Reading goes through the index, a database node whose
 * binary items are entry records with offset, size and keys. A damaged header or index keeps the
 * archive from opening, while a bad record shows when its entry is opened. CountingKeys replaces
 * the key source so that two builds can be compared byte for byte.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "foundation/mem_stream.h"
#include "secure_fixture.h"

namespace {

using namespace archive_format;

class GLibArchive2Test : public SecureTest {};

// The entry's record as the index holds it.
ArchiveEntry RecordOf(IGArchive* archive, const char* name) {
    ref_ptr<IGCDBNode> index;
    EXPECT_EQ(archive->GetIndex(index), kGOk);
    // The lookup goes straight to the index, so the name must be written as stored, in upper case.
    // The cast is unchecked: the name must belong to a binary item.
    auto* item = static_cast<IGCDBDataBinary*>(index->FindData(name));
    ArchiveEntry entry;
    EXPECT_TRUE(item && ParseEntry(item->GetData(), item->GetSize(), entry));
    return entry;
}

TEST_F(GLibArchive2Test, EveryEntryReadsBackAsItWasAdded) {
    // The sizes sit around the block limit: nothing, one byte, exactly one block, one byte into a
    // second block, and five bytes into a fifth.
    const std::vector<NamedBytes> entries = {
        {"EMPTY.BIN", {}},
        {"ONE.BIN", PatternBytes(1, 2)},
        {"PIC/BLOCK.BIN", PatternBytes(kBlockSize, 3)},
        {"PIC/OVER.BIN", PatternBytes(kBlockSize + 1, 4)},
        {"SE/DEEP/FIVE.BIN", PatternBytes(4 * kBlockSize + 5, 5)},
    };
    ref_ptr<IGArchive> archive = OpenArchiveBytes(BuildArchive(entries));
    ASSERT_TRUE(archive.IsValid());
    for (const NamedBytes& entry : entries) {
        SCOPED_TRACE(entry.first);
        ref_ptr<IGStream> stream;
        ASSERT_EQ(archive->OpenEntry(entry.first.c_str(), stream), kGOk);
        EXPECT_EQ(stream->GetSize(), entry.second.size());
        EXPECT_EQ(ReadRest(stream.Get()), entry.second);
    }
}

TEST_F(GLibArchive2Test, TheFileHoldsHeaderDataAndIndexInThatOrder) {
    // One byte more than a block, so the entry has two blocks and needs two keys.
    const std::vector<uint8_t> data = PatternBytes(kBlockSize + 1, 6);
    std::vector<uint8_t> bytes = BuildArchive({{"a.bin", data}});
    ref_ptr<IGArchive> archive = OpenArchiveBytes(bytes);
    ASSERT_TRUE(archive.IsValid());
    const ArchiveEntry entry = RecordOf(archive.Get(), "A.BIN");
    EXPECT_EQ(entry.offset, kHeaderSize);
    EXPECT_EQ(entry.size, data.size());
    // Each block went through its own key: the stored bytes of the two blocks differ from
    // the data and no key repeats.
    EXPECT_NE(std::vector<uint8_t>(bytes.begin() + kHeaderSize, bytes.begin() + kHeaderSize + 16),
              std::vector<uint8_t>(data.begin(), data.begin() + 16));
    EXPECT_NE(entry.keys[0], entry.keys[1]);
    uint32_t indexOffset = 0;
    // The callback sees the header in readable form; this one changes nothing and just takes the
    // fields out.
    PatchHeader(bytes, [&](uint8_t* header) {
        EXPECT_EQ(std::string(reinterpret_cast<char*>(header), kMagicSize), kMagic21);
        indexOffset = LoadLE32(header + kIndexOffsetField);
        // The index must end exactly where the file ends.
        EXPECT_EQ(indexOffset + LoadLE32(header + kIndexSizeField), bytes.size());
    });
    // The data follows the header and the index follows the data, with no padding after the
    // one-byte second block.
    EXPECT_EQ(indexOffset, kHeaderSize + data.size());
}

TEST_F(GLibArchive2Test, AnEmptyArchiveOpensAndFindsNothing) {
    ref_ptr<IGArchive> archive = OpenArchiveBytes(BuildArchive({}));
    ASSERT_TRUE(archive.IsValid());
    ref_ptr<IGStream> stream;
    EXPECT_EQ(archive->OpenEntry("A", stream), kGFail);
    ref_ptr<IGCDBNode> index;
    ASSERT_EQ(archive->GetIndex(index), kGOk);
    auto* version = index->FindData(std::string(kVersionItemName).c_str());
    ASSERT_NE(version, nullptr);
    ASSERT_EQ(version->GetType(), kCDBString);
    EXPECT_STREQ(static_cast<IGCDBDataString*>(version)->GetString(), "2.1");
    // The version item is a String item: not an entry.
    EXPECT_EQ(archive->OpenEntry(std::string(kVersionItemName).c_str(), stream), kGFail);
}

TEST_F(GLibArchive2Test, Version21LooksNamesUpInUpperCaseAndVersion20AsGiven) {
    // The name is given in lower case but stored in upper case, and both halves of the test depend
    // on that.
    std::vector<uint8_t> bytes = BuildArchive({{"pic/bg01.png", PatternBytes(10)}});
    ref_ptr<IGStream> stream;
    ref_ptr<IGArchive> v21 = OpenArchiveBytes(bytes);
    EXPECT_EQ(v21->OpenEntry("pic/bg01.png", stream), kGOk);
    // A backslash in the requested name counts as a slash.
    EXPECT_EQ(v21->OpenEntry("PIC\\BG01.PNG", stream), kGOk);

    // Only the magic changes; index and data stay the same. Version 2.0 does not raise the
    // requested name, so the lower-case one no longer matches the stored "PIC/BG01.PNG".
    PatchHeader(bytes, [](uint8_t* header) { std::memcpy(header, kMagic20, kMagicSize); });
    ref_ptr<IGArchive> v20 = OpenArchiveBytes(bytes);
    ASSERT_TRUE(v20.IsValid());
    EXPECT_EQ(v20->OpenEntry("pic/bg01.png", stream), kGFail);
    EXPECT_EQ(v20->OpenEntry("PIC/BG01.PNG", stream), kGOk);
}

TEST_F(GLibArchive2Test, UpperCasingLeavesTheSecondByteOfADoubleByteCharacter) {
    // 0x82 0x61 is a full-width letter; its trail byte equals "a".
    const std::string name = "\x82\x61x.txt";
    ref_ptr<IGArchive> archive = OpenArchiveBytes(BuildArchive({{name, PatternBytes(3)}}));
    ref_ptr<IGCDBNode> index;
    ASSERT_EQ(archive->GetIndex(index), kGOk);
    // The plain x is raised to X while the trail byte 0x61 stays. Raising bytes one by one would
    // turn it into 0x41, the name that must not be found.
    EXPECT_NE(index->FindData("\x82\x61X.TXT"), nullptr);
    EXPECT_EQ(index->FindData("\x82\x41X.TXT"), nullptr);
    ref_ptr<IGStream> stream;
    EXPECT_EQ(archive->OpenEntry(name.c_str(), stream), kGOk);
}

TEST_F(GLibArchive2Test, ForeignOrDamagedFilesDoNotOpen) {
    // The single entry has 100 bytes, so the index starts at kHeaderSize + 100. That is the byte
    // the last case flips. In the wrap-around case, adding 0xFFFFFFF0 to this offset in 32 bits
    // gives an end 16 bytes before the index start, which a plain comparison with the file size
    // would accept.
    const std::vector<uint8_t> good = BuildArchive({{"A", PatternBytes(100)}});
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    const Case cases[] = {
        {"empty file", [](std::vector<uint8_t>& b) { b.clear(); }},
        {"short header", [](std::vector<uint8_t>& b) { b.resize(kHeaderSize - 1); }},
        {"magic differs in its last character",
         [](std::vector<uint8_t>& b) { PatchHeader(b, [](uint8_t* h) { h[kMagicSize - 1] = '2'; }); }},
        {"plain text", [](std::vector<uint8_t>& b) { b.assign(200, 'x'); }},
        {"index beyond the file",
         [](std::vector<uint8_t>& b) { PatchHeader(b, [&](uint8_t* h) { StoreLE32(h + kIndexOffsetField, uint32_t(b.size())); }); }},
        {"index size wraps around",
         [](std::vector<uint8_t>& b) { PatchHeader(b, [](uint8_t* h) { StoreLE32(h + kIndexSizeField, 0xFFFFFFF0u); }); }},
        {"index cut short", [](std::vector<uint8_t>& b) { b.pop_back(); }},
        {"index image damaged", [](std::vector<uint8_t>& b) { b[kHeaderSize + 100] ^= 0x5A; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages its own copy, so the cases do not add up.
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        EXPECT_FALSE(OpenArchiveBytes(bytes).IsValid());
    }
}

TEST_F(GLibArchive2Test, ArchivesOpenOnlyWithTheHeaderKeyTheyWereWrittenWith) {
    ArchiveHeaderKey studio;
    ASSERT_TRUE(ParseArchiveHeaderKey("00112233445566778899aabbccddeeff", studio));
    // This key is shared state outside the archive objects: it applies to the build and the first
    // open below, until it is reset.
    SetArchiveHeaderKey(studio);
    const std::vector<uint8_t> bytes = BuildArchive({{"A", PatternBytes(5)}});
    EXPECT_TRUE(OpenArchiveBytes(bytes).IsValid());
    // The same bytes must now be refused. The reset also keeps the key from reaching later tests.
    ResetArchiveHeaderKey();
    EXPECT_FALSE(OpenArchiveBytes(bytes).IsValid());
}

TEST_F(GLibArchive2Test, EntryRecordsAreCheckedAgainstTheFile) {
    const std::vector<uint8_t> good = BuildArchive({{"A", PatternBytes(100)}, {"B", PatternBytes(100, 2)}});
    struct Case {
        const char* what;
        std::function<void(IGCDBNode*)> change;
        ArchiveFault fault;  // why "A" does not open
    };
    // Builds the bytes of a record with the given offset and size. A length other than kEntrySize
    // cuts the record short or pads it with zeros, which gives the 75 and 77 byte cases around the
    // real size of 76.
    const auto record = [](uint32_t offset, uint32_t size, uint32_t length = kEntrySize) {
        ArchiveEntry entry;
        entry.offset = offset;
        entry.size = size;
        std::array<uint8_t, kEntrySize> bytes = SerializeEntry(entry);
        std::vector<uint8_t> item(bytes.begin(), bytes.end());
        item.resize(length);
        return item;
    };
    const Case cases[] = {
        {"record one byte short",
         [&](IGCDBNode* i) { ASSERT_EQ(i->GetBinaryData("A")->SetBytes(record(92, 10, 75).data(), 75), kGOk); },
         ArchiveFault::kEntryRecord},
        {"record one byte long",
         [&](IGCDBNode* i) { ASSERT_EQ(i->GetBinaryData("A")->SetBytes(record(92, 10, 77).data(), 77), kGOk); },
         ArchiveFault::kEntryRecord},
        {"data past the end",
         [&](IGCDBNode* i) {
             // 1 << 20 is 1048576 bytes, far more than the two entries of 100 bytes and their
             // index take.
             ASSERT_EQ(i->GetBinaryData("A")->SetBytes(record(92, 1 << 20).data(), kEntrySize), kGOk);
         },
         ArchiveFault::kEntryPastEnd},
        {"offset and size wrap",
         [&](IGCDBNode* i) {
             // The sum of 0xFFFFFF00 and 0x200 is 0x100 in 32 bits, so the end would look like a
             // low offset. The check has to work without that wrap.
             ASSERT_EQ(i->GetBinaryData("A")->SetBytes(record(0xFFFFFF00u, 0x200).data(), kEntrySize), kGOk);
         },
         ArchiveFault::kEntryPastEnd},
        // Not an entry at all: nothing is damaged, the name is just not there.
        {"a long item", [&](IGCDBNode* i) { ASSERT_EQ(i->GetLongData("A")->SetValue(1), kGOk); }, ArchiveFault::kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = good;
        PatchIndex(bytes, c.change);
        ref_ptr<IGArchive> archive = OpenArchiveBytes(bytes);
        // The archive opens despite the bad record: records are checked when an entry is opened,
        // not before.
        ASSERT_TRUE(archive.IsValid());
        auto* own = static_cast<GLibArchive2*>(archive.Get());
        ref_ptr<IGStream> stream;
        EXPECT_EQ(archive->OpenEntry("A", stream), kGFail);
        EXPECT_EQ(own->GetEntryFault(), c.fault);
        // One bad record does not affect its neighbours, and a successful open clears the fault
        // left by the failed one.
        EXPECT_EQ(archive->OpenEntry("B", stream), kGOk);
        EXPECT_EQ(own->GetEntryFault(), ArchiveFault::kNone);
    }
}

TEST_F(GLibArchive2Test, AnEntryOfSizeZeroHasNoDataAndNoKeys) {
    ref_ptr<IGArchive> archive =
        OpenArchiveBytes(BuildArchive({{"A", PatternBytes(7)}, {"ZERO", {}}, {"B", PatternBytes(3)}}));
    const ArchiveEntry zero = RecordOf(archive.Get(), "ZERO");
    // An empty entry still records the place where its data would start, after the 7 bytes of A.
    // It takes no room, so B starts at the same offset.
    EXPECT_EQ(zero.offset, kHeaderSize + 7);
    EXPECT_EQ(zero.size, 0u);
    for (const Key& key : zero.keys) EXPECT_EQ(key, Key{});
    EXPECT_EQ(RecordOf(archive.Get(), "B").offset, kHeaderSize + 7);
    ref_ptr<IGStream> stream;
    ASSERT_EQ(archive->OpenEntry("zero", stream), kGOk);
    uint8_t byte;
    EXPECT_EQ(stream->Read(&byte, 1), 0u);
}

TEST_F(GLibArchive2Test, AddStreamTakesTheRestOfTheSourceAndLeavesItsPosition) {
    const std::vector<uint8_t> data = PatternBytes(100);
    ref_ptr<IGStream> source = MemStreamOf(data);
    source->Seek(10);
    ref_ptr<IGStream> out(new GLibMemStream);
    ref_ptr<IGArchive> writer(new GLibArchive2);
    ASSERT_EQ(writer->Create(out.Get()), kGOk);
    // A size of 0 means everything from the current position on: 90 of the 100 bytes here.
    ASSERT_EQ(writer->AddStream("tail", source.Get(), 0), kGOk);
    // The writer reads from the source but puts it back at 10, so the caller can go on from there.
    EXPECT_EQ(source->Tell(), 10u);
    ASSERT_EQ(writer->Finish(), kGOk);
    ref_ptr<IGArchive> archive = OpenArchiveBytes(StreamBytes(*out));
    ref_ptr<IGStream> stream;
    ASSERT_EQ(archive->OpenEntry("TAIL", stream), kGOk);
    EXPECT_EQ(ReadRest(stream.Get()), std::vector<uint8_t>(data.begin() + 10, data.end()));
}

TEST_F(GLibArchive2Test, AddingANameAgainReplacesItsRecord) {
    const std::vector<uint8_t> bytes = BuildArchive({{"pic/a.png", PatternBytes(5, 1)}, {"pic/a.png", PatternBytes(6, 2)}});
    ref_ptr<IGArchive> archive = OpenArchiveBytes(bytes);
    ref_ptr<IGCDBNode> index;
    ASSERT_EQ(archive->GetIndex(index), kGOk);
    // A slash in a name makes a level in the index: the record is the item "A.PNG" inside the node
    // "PIC".
    ASSERT_NE(index->GetNode("PIC"), nullptr);
    EXPECT_NE(index->GetNode("PIC")->FindData("A.PNG"), nullptr);
    ref_ptr<IGStream> stream;
    ASSERT_EQ(archive->OpenEntry("pic/a.png", stream), kGOk);
    EXPECT_EQ(ReadRest(stream.Get()), PatternBytes(6, 2));
    // The first copy took 5 bytes, so the second starts 5 bytes after the header.
    EXPECT_EQ(RecordOf(archive.Get(), "PIC/A.PNG").offset, kHeaderSize + 5);  // the first copy stays unused
}

TEST_F(GLibArchive2Test, NamesThatWouldLeaveAFolderAreRefusedAndFailTheArchive) {
    for (const char* name : {"../up", "/abs", "a//b", "a/./b", "dir/", ""}) {
        SCOPED_TRACE(name);
        ref_ptr<IGStream> out(new GLibMemStream);
        ref_ptr<IGArchive> writer(new GLibArchive2);
        ASSERT_EQ(writer->Create(out.Get()), kGOk);
        EXPECT_EQ(writer->AddData(name, "x", 1), kGFail);
        // A refused name is remembered: Finish fails too, so an archive that lacks an entry is not
        // completed.
        EXPECT_EQ(writer->Finish(), kGFail);
    }
}

TEST_F(GLibArchive2Test, WritingNeedsCreateFirst) {
    ref_ptr<IGArchive> archive(new GLibArchive2);
    EXPECT_EQ(archive->AddData("a", "x", 1), kGFail);
    EXPECT_EQ(archive->Reserved(), kGFail);
    EXPECT_EQ(archive->Finish(), kGFail);
}

TEST_F(GLibArchive2Test, CreateFileShowsTheArchiveOnlyWhenFinished) {
    TempFolder folder;
    const std::string path = folder.Path("out.arc");
    {
        // Released at the end of this block without Finish. Its unfinished output must go with it,
        // which is why the folder is empty afterwards.
        ref_ptr<IGArchive> abandoned(new GLibArchive2);
        ASSERT_EQ(abandoned->CreateFile(path.c_str()), kGOk);
        ASSERT_EQ(abandoned->AddData("a", "x", 1), kGOk);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));

    ref_ptr<IGArchive> writer(new GLibArchive2);
    ASSERT_EQ(writer->CreateFile(path.c_str()), kGOk);
    ASSERT_EQ(writer->AddData("a", "xyz", 3), kGOk);
    // Until Finish succeeds, nothing exists under the final name, so a reader cannot pick up half
    // an archive.
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_EQ(writer->Finish(), kGOk);
    ref_ptr<IGArchive> archive = OpenArchiveBytes(ReadFileBytes(path));
    ASSERT_TRUE(archive.IsValid());
    ref_ptr<IGStream> stream;
    ASSERT_EQ(archive->OpenEntry("A", stream), kGOk);
    EXPECT_EQ(ReadRest(stream.Get()), (std::vector<uint8_t>{'x', 'y', 'z'}));
    // Counts the files in the folder; the empty braces are the end iterator. Exactly one means
    // that no working file stays beside the archive.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST_F(GLibArchive2Test, CreateFailsWithoutTheTransformModule) {
    // A manager without "secure.dll": no transforms, so no archive either way.
    DestroyInterfaceMng();
    ASSERT_EQ(CreateInterfaceMng(), kGOk);
    RegisterFoundationClasses(GetInterfaceMng());
    ref_ptr<IGArchive> archive(new GLibArchive2);
    ref_ptr<IGStream> out(new GLibMemStream);
    // Create itself reports the problem, before an entry is added.
    EXPECT_EQ(archive->Create(out.Get()), kGFail);
    EXPECT_EQ(archive->Open(out.Get()), kGFail);
}

// Keys counted up from a seed; the transforms are the module's.
class CountingKeys : public GLibUnknown<IGSecureMng> {
public:
    explicit CountingKeys(uint8_t seed) : seed_(seed) {}
    // The result points into key_, which the next call overwrites, so a caller must use or copy it
    // first. With seed 5 the first key is 0, 5, 5 and so on, the second 1, 5, 5. The counter is
    // one byte, so keys repeat after 256 calls.
    const uint8_t* NewKey() override {
        key_.fill(seed_);
        key_[0] = count_++;
        return key_.data();
    }
    // Transforms come from the real manager, so archives written with these keys open in the
    // normal way.
    [[nodiscard]] GResult CreateSecure(const uint8_t* key, void** out) override { return real_->CreateSecure(key, out); }

private:
    ref_ptr<IGSecureMng> real_ = NewSecureMng();
    std::array<uint8_t, kSecureKeySize> key_{};
    uint8_t seed_;
    uint8_t count_ = 0;
};

TEST_F(GLibArchive2Test, AKeySourceThatRepeatsItsKeysWritesTheSameBytes) {
    const std::vector<NamedBytes> entries = {{"PIC/A.BIN", PatternBytes(kBlockSize + 3, 7)}, {"B.BIN", {1, 2, 3}}};
    auto build = [&](uint8_t seed) {
        ref_ptr<IGStream> out(new GLibMemStream);
        ref_ptr<GLibArchive2> archive(new GLibArchive2);
        // The temporary ref_ptr lets go at the end of this statement, so the archive must hold its
        // own reference for the calls that follow. A new source for each build starts the counter
        // at 0 again, without which two builds with one seed would differ.
        archive->SetKeySource(ref_ptr<IGSecureMng>(new CountingKeys(seed)).Get());
        EXPECT_EQ(archive->Create(out.Get()), kGOk);
        for (const NamedBytes& entry : entries)
            EXPECT_EQ(archive->AddData(entry.first.c_str(), entry.second.data(), uint32_t(entry.second.size())), kGOk);
        EXPECT_EQ(archive->Finish(), kGOk);
        return StreamBytes(*out);
    };
    const std::vector<uint8_t> first = build(5);
    EXPECT_EQ(build(5), first);
    // The seed alone changes here, so the keys must have an effect on the bytes written.
    EXPECT_NE(build(6), first);
    // The source's keys are the ones the archive holds, and it reads back.
    ref_ptr<IGArchive> archive = OpenArchiveBytes(first);
    ASSERT_TRUE(archive.IsValid());
    // Byte 0 of a key is the counter, so the seed is looked for in byte 1.
    EXPECT_EQ(RecordOf(archive.Get(), "B.BIN").keys[0][1], 5);
    ref_ptr<IGStream> stream;
    ASSERT_EQ(archive->OpenEntry("PIC/A.BIN", stream), kGOk);
    // This entry is three bytes longer than a block, so reading it back takes two of the counted
    // keys.
    EXPECT_EQ(ReadRest(stream.Get()), entries[0].second);
}

}  // namespace
