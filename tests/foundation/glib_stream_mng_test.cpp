/*
 * Exercises a stream manager that turns a path into an open stream, whether the path names a loose
 * file, an archive entry or an entry of an archive inside an archive. The fixture gives each test
 * a new manager and a temporary current folder, so tests write files by relative path and ask for
 * them the same way. A test usually compares the flag bits from FindPath with the text read
 * through OpenStream. Later tests look at state the manager keeps between calls: alias folders,
 * the archive cache and the damage already reported. Those depend on call order, so their steps
 * cannot be shuffled.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "foundation/glib_if_singleton.h"
#include "foundation/glib_stream_mng.h"
#include "foundation/sjis.h"
#include "platform/testing/working_folder.h"
#include "secure_fixture.h"

namespace {

namespace fs = std::filesystem;

// A game folder of its own as the current folder, with a fresh stream manager.
class GLibStreamMngTest : public SecureTest {
protected:
    void SetUp() override {
        SecureTest::SetUp();
        // The folder is entered before the manager is made, so relative lookups by the manager
        // already meet the test's own folder.
        inFolder_.emplace(folder_.Path());
        mng = ref_ptr<GLibStreamMng>(new GLibStreamMng);
    }
    // Undoes SetUp in reverse: the manager goes while its folder is still the current one, then
    // the folder is left, then the base class cleans up.
    void TearDown() override {
        mng.Release();
        inFolder_.reset();
        SecureTest::TearDown();
    }

    // Writes a file (UTF-8 path relative to the game folder), making its folders.
    static void Put(const std::string& path, const std::vector<uint8_t>& bytes) {
        // A bare name such as "old.arc" has no parent, and an empty path must not reach
        // create_directories.
        if (fs::path(path).has_parent_path()) fs::create_directories(fs::path(path).parent_path());
        WriteFileBytes(path, bytes);
    }
    static std::vector<uint8_t> Text(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

    // The content of the path through the manager; "<none>" when it does not open.
    std::string Content(const std::string& path) {
        ref_ptr<IGStream> stream;
        if (GFailed(mng->OpenStream(path.c_str(), stream))) return "<none>";
        const std::vector<uint8_t> bytes = ReadRest(stream.Get());
        return std::string(bytes.begin(), bytes.end());
    }

    ref_ptr<GLibStreamMng> mng;

private:
    // Members are destroyed in reverse order, so the folder declared first outlives the object
    // that makes it current.
    TempFolder folder_;
    std::optional<platform::WorkingFolder> inFolder_;
};

TEST_F(GLibStreamMngTest, PathsResolveThroughFoldersArchivesAndArchivesInArchives) {
    Put("folder/file.txt", Text("on disk"));
    fs::create_directories("folder/empty");
    // The inner archive is finished as plain bytes first, then stored in x.dat like any other
    // entry.
    const std::vector<uint8_t> inner = BuildArchive({{"deep/i.txt", Text("inner entry")}});
    Put("data/x.dat", BuildArchive({{"PIC/A.PNG", Text("entry a")}, {"in.arc", inner}, {"top.txt", Text("top")}}));

    struct Case {
        const char* path;
        uint32_t bits;
        const char* content;
    };
    // Bits are compared for equality, so a missing kPathInArchive fails a case as surely as a
    // wrong kind. kPathFolder does not prove that a folder exists: "nowhere/at/all.txt" and the
    // empty path give it too, while an unknown entry in an archive gives 0. In the last case the
    // text before the bar has no influence on the result.
    const Case cases[] = {
        {"folder/file.txt", kPathFile, "on disk"},
        {"folder\\\\file.txt", kPathFile, "on disk"},
        {"folder/", kPathFolder, "<none>"},
        {"folder/empty/", kPathFolder, "<none>"},
        {"folder", 0, "<none>"},  // a folder named without a final separator is opened as a file
        {"nowhere/at/all.txt", kPathFolder, "<none>"},
        {"", kPathFolder, "<none>"},
        {"data/x.dat/PIC/A.PNG", kPathFile | kPathInArchive, "entry a"},
        {"data\\x.dat//PIC\\A.PNG", kPathFile | kPathInArchive, "entry a"},
        {"data/x.dat/pic/a.png", kPathFile | kPathInArchive, "entry a"},
        {"data/x.dat/PIC", kPathFolder | kPathInArchive, "<none>"},
        {"data/x.dat/PIC/", kPathFolder | kPathInArchive, "<none>"},
        {"data/x.dat/", kPathFolder | kPathInArchive, "<none>"},
        {"data/x.dat/PIC/B.PNG", 0, "<none>"},
        {"data/x.dat/in.arc/deep/i.txt", kPathFile | kPathInArchive, "inner entry"},
        {"data/x.dat/in.arc/deep/", kPathFolder | kPathInArchive, "<none>"},
        {"data/x.dat/top.txt/more", 0, "<none>"},  // an entry that is no archive
        {"ignored|folder/file.txt", kPathFile, "on disk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(mng->FindPath(c.path), c.bits);
        EXPECT_EQ(Content(c.path), c.content);
    }
}

TEST_F(GLibStreamMngTest, Version20ArchivesNeedTheStoredCase) {
    std::vector<uint8_t> bytes = BuildArchive({{"PIC/A.PNG", Text("a")}});
    // Only the magic is replaced; the index and data stay as built. The same kind of lower-case
    // request that succeeds on the unpatched archive of the path table must therefore fail here
    // because of the version alone.
    PatchHeader(bytes, [](uint8_t* header) { std::memcpy(header, archive_format::kMagic20, archive_format::kMagicSize); });
    Put("old.arc", bytes);
    EXPECT_EQ(Content("old.arc/PIC/A.PNG"), "a");
    EXPECT_EQ(Content("old.arc/pic/a.png"), "<none>");
}

TEST_F(GLibStreamMngTest, DiskNamesMatchWithoutCaseWhenTheyDoNotMatchExactly) {
    Put("Data/Pic.ARC", BuildArchive({{"A.PNG", Text("archived")}}));
    Put("Voice/Hello.OGG", Text("voice"));
    EXPECT_EQ(Content("data/pic.arc/a.png"), "archived");
    EXPECT_EQ(Content("VOICE\\hello.ogg"), "voice");
    // A file added after the folder was listed is found too: the folder changed.
    Put("Voice/Late.OGG", Text("late"));
    EXPECT_EQ(Content("voice/late.ogg"), "late");
    // Both spellings reach the one cached archive.
    EXPECT_TRUE(mng->GetArchiveCache()->Contains("Data/Pic.ARC"));
    EXPECT_EQ(Content("DATA/PIC.ARC/A.PNG"), "archived");
    // A cache keyed by the text of the request would hold two entries by now, one for
    // "data/pic.arc" and one for "DATA/PIC.ARC".
    EXPECT_EQ(mng->GetArchiveCache()->GetEntryCount(), 1u);
}

TEST_F(GLibStreamMngTest, ShiftJisPathsMeetUtf8NamesOnTheDisk) {
    // "データ/ソ.txt": the trail byte of ソ (0x83 0x5C) equals '\'.
    Put("\xe3\x83\x87\xe3\x83\xbc\xe3\x82\xbf/\xe3\x82\xbd.txt", Text("kana"));
    // Splitting must go by character: read byte by byte, the 0x5C in the last name would cut it
    // into a stray 0x83 and ".txt".
    EXPECT_EQ(Content("\x83\x66\x81\x5b\x83\x5e/\x83\x5c.txt"), "kana");
    // Here two 0x5C bytes stand close together: the first is a real separator, the second belongs
    // to the character begun by 0x83. The capital extension also sends the name through the match
    // without case.
    EXPECT_EQ(Content("\x83\x66\x81\x5b\x83\x5e\\\x83\x5c.TXT"), "kana");
}

TEST_F(GLibStreamMngTest, PathsThatLeaveTheGameFolderFindNothing) {
    Put("inside/a.txt", Text("a"));
    Put("inside/b.arc", BuildArchive({{"X", Text("x")}}));
    // This names a file that does exist, so finding nothing shows that the form of the path is
    // refused.
    const std::string absolute = fs::absolute("inside/a.txt").string();
    // "inside/../inside/a.txt" would end up inside the game folder again, yet it is refused as
    // well: the paths are not normalised first and judged by where they lead.
    for (const std::string& path : {absolute, std::string("inside/../inside/a.txt"), std::string("../a.txt"),
                                    std::string("inside/b.arc/../b.arc/X"), std::string("\\\\inside/a.txt")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(mng->FindPath(path.c_str()), 0u);
    }
    EXPECT_EQ(mng->AddPath("pic", "../elsewhere"), kGFail);
    EXPECT_EQ(mng->AddPath("pic", absolute.c_str()), kGFail);
    // The result is dereferenced unchecked, so an alias without folders must still give an empty
    // list and not null.
    EXPECT_TRUE(mng->GetAliasFolders("pic")->empty());
}

TEST_F(GLibStreamMngTest, AnAliasReplacesItsFirstComponent) {
    Put("pic/a.png", Text("literal"));
    Put("alt/a.png", Text("alias"));
    Put("alt2/b.png", Text("second folder"));
    Put("pics.arc", BuildArchive({{"C.PNG", Text("from archive")}}));
    // The folder "pic" also exists on disk with its own a.png, so the text read tells which of the
    // two was used.
    ASSERT_EQ(mng->SetPath("pic", "alt"), kGOk);
    EXPECT_EQ(Content("pic/a.png"), "alias");
    EXPECT_EQ(mng->FindPath("pic"), 0u);  // no separator after it: not an alias, and a folder
    // Adding an empty folder succeeds and changes nothing, unlike SetPath with an empty folder,
    // which clears the list further down.
    EXPECT_EQ(mng->AddPath("pic", ""), kGOk);
    EXPECT_EQ(*mng->GetAliasFolders("pic"), std::vector<std::string>{"alt/"});
    // Folders are stored with one final slash: "alt2\" becomes "alt2/" and "pics.arc" becomes
    // "pics.arc/", ready for the rest of the path to be appended.
    ASSERT_EQ(mng->AddPath("pic", "alt2\\"), kGOk);
    ASSERT_EQ(mng->AddPath("pic", "pics.arc"), kGOk);
    EXPECT_EQ(*mng->GetAliasFolders("pic"), (std::vector<std::string>{"alt/", "alt2/", "pics.arc/"}));
    // b.png is not in alt/, so the search has to go on to the second folder; c.png below needs the
    // third.
    EXPECT_EQ(Content("pic/b.png"), "second folder");
    EXPECT_EQ(Content("pic/c.png"), "from archive");
    EXPECT_EQ(mng->FindPath("pic/missing.png"), 0u);  // the literal folder is not tried

    // With the list empty the name stops being an alias, and the literal folder is reachable
    // again.
    ASSERT_EQ(mng->SetPath("pic", ""), kGOk);
    EXPECT_TRUE(mng->GetAliasFolders("pic")->empty());
    EXPECT_EQ(Content("pic/a.png"), "literal");

    ASSERT_EQ(mng->SetPath("arc", "pics.arc"), kGOk);
    EXPECT_EQ(mng->FindPath("arc/"), 0u);  // a folder inside an archive is no file
}

TEST_F(GLibStreamMngTest, ArchivesStayCachedAndDamagedOnesAreNotCached) {
    Put("good.arc", BuildArchive({{"A", Text("a")}}));
    // The text is long enough for a header, so it is refused for its content; a file that is too
    // short has its own case in the next test.
    Put("bad.arc", Text("this is no archive at all, only text long enough to fill a header........"));
    EXPECT_EQ(Content("good.arc/A"), "a");
    EXPECT_TRUE(mng->GetArchiveCache()->Contains("good.arc"));
    EXPECT_EQ(mng->FindPath("bad.arc/A"), 0u);
    EXPECT_FALSE(mng->GetArchiveCache()->Contains("bad.arc"));
    EXPECT_EQ(mng->GetArchiveCache()->GetBudget(), GLibStreamMng::kArchiveCacheBudget);
}

TEST_F(GLibStreamMngTest, ADamagedArchiveIsNamedWithItsFaultOnce) {
    const std::vector<uint8_t> whole = BuildArchive({{"A", Text("a")}, {"B", Text("b")}});
    std::vector<uint8_t> header = whole;
    std::fill(header.begin(), header.begin() + 20, uint8_t('X'));
    // Each case breaks another stage: losing the last 10 bytes leaves the index reaching past the
    // end, 20 overwritten bytes spoil the header, and 11 bytes of text cannot hold one.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* box;
    } cases[] = {
        {"cut", std::vector<uint8_t>(whole.begin(), whole.end() - 10),
         "アーカイブが読み込めません (pic.g2):ファイルが途中で切れています（インデックスが末尾を越えています）"},
        {"damaged header", header, "アーカイブが読み込めません (pic.g2):ヘッダーが壊れているか、アーカイブではありません"},
        {"shorter than a header", Text("GLibArchive"), "アーカイブが読み込めません (pic.g2):ヘッダーより短いファイルです"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file name is the same in each case, so a manager that had already named pic.g2 could
        // stay silent about the next fault.
        mng = ref_ptr<GLibStreamMng>(new GLibStreamMng);
        boxes.clear();
        Put("pic.g2", c.bytes);
        for (const char* path : {"pic.g2/A", "pic.g2/B", "pic.g2/A"}) {
            EXPECT_EQ(Content(path), "<none>");
            // The file inside is not news once the archive has been named.
            EXPECT_TRUE(mng->IsFailureReported()) << path;
        }
        // Three failed opens, two different entries and one repeat, give a single box: reports are
        // counted per archive, not per entry.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(SjisToUtf8(boxes[0]), c.box);
        // The flag describes the latest open only; an ordinary missing file sets it back to false.
        EXPECT_EQ(Content("missing.txt"), "<none>");
        EXPECT_FALSE(mng->IsFailureReported());
    }
}

// An entry whose data runs past its archive is damage of that archive, named once like a
// cut archive: the file is not reported missing, and the entries beside it still open.
TEST_F(GLibStreamMngTest, ADamagedEntryIsNamedOnceWithItsArchive) {
    // Takes the bytes by value, so the caller's archive is untouched, and claims a size of 1 << 20
    // = 1048576 bytes, far beyond these small archives.
    const auto pastTheEnd = [](std::vector<uint8_t> bytes, const char* name) {
        PatchEntrySize(bytes, name, 1 << 20);
        return bytes;
    };
    // The inner archive is damaged before it is packed, so the outer index still describes it
    // correctly and only opening deep/i.txt inside it fails.
    const std::vector<uint8_t> inner =
        pastTheEnd(BuildArchive({{"deep/i.txt", Text("inner")}, {"ok.txt", Text("ok")}}), "DEEP/I.TXT");
    Put("pic.g2", pastTheEnd(BuildArchive({{"bg/a.pgx", Text("a")}, {"b.txt", Text("b")}, {"in.arc", inner}}),
                             "BG/A.PGX"));
    const struct {
        const char* path;
        const char* archive;
        const char* entry;
        const char* box;
    } cases[] = {
        {"pic.g2/bg/a.pgx", "pic.g2", "BG/A.PGX",
         "アーカイブ内のファイルが壊れています (pic.g2 の BG/A.PGX):データがアーカイブの末尾を越えています"},
        {"pic.g2/in.arc/deep/i.txt", "pic.g2/IN.ARC", "DEEP/I.TXT",
         "アーカイブ内のファイルが壊れています (pic.g2/IN.ARC の DEEP/I.TXT):データがアーカイブの末尾を越えています"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        boxes.clear();
        // The second attempt shows no new box but must still count as reported and give the same
        // archive, entry and fault.
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_EQ(Content(c.path), "<none>");
            EXPECT_TRUE(mng->IsFailureReported());
            EXPECT_EQ(mng->GetReportedDamage().archive, c.archive);
            EXPECT_EQ(mng->GetReportedDamage().entry, c.entry);
            EXPECT_EQ(mng->GetReportedDamage().fault, ArchiveFault::kEntryPastEnd);
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(SjisToUtf8(boxes[0]), c.box);
    }
    // The neighbours open although a damaged entry was met in the same archive, and success also
    // clears the failure flag.
    EXPECT_EQ(Content("pic.g2/b.txt"), "b");
    EXPECT_EQ(Content("pic.g2/in.arc/ok.txt"), "ok");
    EXPECT_FALSE(mng->IsFailureReported());
    EXPECT_EQ(Content("pic.g2/none.txt"), "<none>");
    EXPECT_FALSE(mng->IsFailureReported());
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(GLibStreamMngTest, APathEndingInsideADoubleByteCharacterIsHandled) {
    // 0x83 starts a double-byte character but the terminating zero follows, so the scan must not
    // take that zero as a trail byte and run on past the string.
    EXPECT_EQ(mng->FindPath("abc\x83"), kPathFolder);
}

TEST_F(GLibStreamMngTest, OpenArchiveOpensAFreshArchiveEachTime) {
    Put("a.arc", BuildArchive({{"X", Text("x")}}));
    ref_ptr<IGArchive> first, second;
    ASSERT_EQ(mng->OpenArchive("a.arc", first), kGOk);
    ASSERT_EQ(mng->OpenArchive("A.ARC", second), kGOk);
    // Both references are still held, so different addresses really mean two archives and not one
    // address used again.
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_EQ(mng->OpenArchive("missing.arc", first), kGFail);
    EXPECT_EQ(mng->Reserved(), kGOk);
}

TEST_F(GLibStreamMngTest, OpenStreamMakesTheServiceOnFirstUseAndKeepsIt) {
    Put("a.txt", Text("a"));
    // These calls use the free function, not the fixture's manager, so the service has to be
    // created on the way.
    EXPECT_TRUE(OpenStream("a.txt").IsValid());
    EXPECT_FALSE(OpenStream("b.txt").IsValid());
    IGStreamMng* made = GLibIfSingleton<IGStreamMng>::GetInstance(kInstanceStreamMng, kClassGLibStreamMng);
    ASSERT_NE(made, nullptr);
    ref_ptr<IUnknown> registered;
    ASSERT_EQ(GetInterfaceMng()->GetInstance(kInstanceStreamMng, registered.PrepareOutPtr()), kGOk);
    // The registry hands out IUnknown, so the pointer is converted to that base before the
    // addresses are compared.
    EXPECT_EQ(registered.Get(), static_cast<IUnknown*>(made));
    EXPECT_TRUE(OpenStream("a.txt").IsValid());
    EXPECT_EQ(GLibIfSingleton<IGStreamMng>::GetInstance(kInstanceStreamMng, kClassGLibStreamMng), made);
}

}  // namespace
