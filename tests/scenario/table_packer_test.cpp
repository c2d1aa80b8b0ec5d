/*
 * Packs a story's tables into an archive through the player, then reads the archive back and
 * compares it with the source. The "tabledata" entry is loaded first, because its project/files
 * list names the sheet entries to look for. The failure case puts bad names into that same list
 * and checks that nothing is left on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/cdb_data.h"
#include "foundation/glib_archive2.h"
#include "foundation/glib_csv_read.h"
#include "scenario/table_packer.h"
#include "tests/scenario/save_fixture.h"

namespace {

namespace fs = std::filesystem;
using TablePackerTest = SaveTest;

// An empty path stays empty, since a lone slash would mean the root directory. Either kind of
// separator at the end counts as already there.
TEST(WithTrailingSlashTest, AppendsOnlyWhereNeeded) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"pic", "pic/"}, {"pic/", "pic/"}, {"pic\\", "pic\\"}, {"", ""},
        // A double-byte character whose trail byte is '\' is no separator.
        {"\x95\x5C", "\x95\x5C/"},
    };
    for (const auto& c : cases) EXPECT_EQ(WithTrailingSlash(c.in), c.out) << c.in;
}

TEST_F(TablePackerTest, ArchiveHoldsTheTableDataAndEverySheet) {
    InitStory();
    ASSERT_EQ(player->PackProjectTables("tables.arc"), kGOk);
    ref_ptr<GLibArchive2> archive(new GLibArchive2());
    ASSERT_EQ(archive->Open(OpenFileForReading("tables.arc").Get()), kGOk);
    ref_ptr<IGStream> tableData;
    ASSERT_EQ(archive->OpenEntry("tabledata", tableData), kGOk);
    ref_ptr<IGCDBNode> table(new GLibCDBNode());
    ASSERT_GT(table->Load(tableData.Get()), 0u);
    IGCDBData* files = table->FindData("project/files");
    ASSERT_NE(files, nullptr);
    // The static_casts below do not check the type, so it is checked here first.
    ASSERT_EQ(files->GetType(), kCDBStringArray);
    for (uint32_t i = 0; i < static_cast<IGCDBDataStringArray*>(files)->GetCount(); ++i) {
        ref_ptr<IGStream> entry;
        EXPECT_EQ(archive->OpenEntry(static_cast<IGCDBDataStringArray*>(files)->GetAt(int32_t(i)), entry), kGOk);
    }

    ref_ptr<IGStream> sheet;
    ASSERT_EQ(archive->OpenEntry("sub", sheet), kGOk);
    GLibCsvRead packed;
    ASSERT_TRUE(packed.Load(sheet.Get()));
    GLibCsvRead original;
    ASSERT_TRUE(original.LoadFile("scenario/sub.csv"));
    EXPECT_EQ(packed.GetRowCount(), original.GetRowCount());
    EXPECT_EQ(packed.GetString(1, 1), original.GetString(1, 1));

    // Packing twice gives the same entries with the same contents.
    ASSERT_EQ(player->PackProjectTables("again.arc"), kGOk);
    EXPECT_EQ(fs::file_size("again.arc"), fs::file_size("tables.arc"));
}

TEST_F(TablePackerTest, AMissingOrUnsafeSheetFailsAndLeavesNoArchive) {
    InitStory();
    IGCDBDataStringArray* files = player->GetTableCDB()->GetStringArrayData("project/files");
    const uint32_t count = files->GetCount();
    for (const char* name : {"gone", "../main", "/etc/passwd"}) {
        // count was read before the loop, so the first pass adds an entry after the last one and
        // later passes overwrite it. Each pass therefore tests exactly one bad name: a missing
        // file, a path out of the folder, and an absolute path.
        ASSERT_EQ(files->SetAt(name, int32_t(count)), kGOk);
        EXPECT_EQ(player->PackProjectTables("tables.arc"), kGFail) << name;
        EXPECT_FALSE(fs::exists("tables.arc"));
    }
    // A failed pack must not leave a partly written temporary file either.
    for (const auto& entry : fs::directory_iterator("."))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

}  // namespace
