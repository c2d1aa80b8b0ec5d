/*
 * Checks that an atomic write either replaces a regular file completely or leaves everything as it
 * was. Each test prepares a temporary folder, calls the write, and then compares contents, file
 * types and the number of entries, so that a forgotten temporary file shows up as one too many.
 */
#include "platform/atomic_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "foundation_fixture.h"

namespace {

size_t CountFiles(const std::string& folder) {
    size_t count = 0;
    // Counts entries of any type, links and folders included, but does not descend into
    // subfolders.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

TEST(WriteFileAtomic, ReplacesTheFileAndLeavesNoTemporary) {
    TempFolder folder;
    const std::string path = folder.Path("out.bin");
    // The old content is longer than the new, so bytes left over from writing in place would be
    // seen.
    WriteFileBytes(path, {9, 9, 9, 9, 9, 9});
    ASSERT_TRUE(platform::WriteFileAtomic(path, "abc", 3));
    EXPECT_EQ(ReadFileBytes(path), (std::vector<uint8_t>{'a', 'b', 'c'}));
    EXPECT_EQ(CountFiles(folder.Path()), 1u);
}

TEST(WriteFileAtomic, FailureLeavesTheOldFileAndSaysWhy) {
    TempFolder folder;
    std::string error;
    // The missing parent folder is not created; the call fails and fills in the reason.
    EXPECT_FALSE(platform::WriteFileAtomic(folder.Path("missing/out.bin"), "abc", 3, &error));
    EXPECT_FALSE(error.empty());

    // A folder in the way of the rename: the write fails and nothing is left behind.
    const std::string blocked = folder.Path("blocked");
    std::filesystem::create_directory(blocked);
    std::filesystem::create_directory(blocked + "/inside");
    EXPECT_FALSE(platform::WriteFileAtomic(blocked, "abc", 3, &error));
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    // The one entry is the blocking folder itself; its inner folder is not counted.
    EXPECT_EQ(CountFiles(folder.Path()), 1u);
}

// Replacing works on a regular file only: a symbolic link, a FIFO or a folder stays as it
// was, and so does whatever a link points at.
TEST(WriteFileAtomic, RefusesPathsThatAreNotRegularFiles) {
    namespace fs = std::filesystem;
    TempFolder folder;
    const std::string target = folder.Path("target.bin");
    WriteFileBytes(target, {1, 2, 3});
    fs::create_symlink(target, folder.Path("link"));
    fs::create_symlink(folder.Path("nowhere"), folder.Path("dangling"));
    // Opening a FIFO for writing normally waits for a reader, so the type has to be checked before
    // the path is opened, or the test would hang.
    ASSERT_EQ(mkfifo(folder.Path("fifo").c_str(), 0600), 0);
    fs::create_directory(folder.Path("folder"));
    for (const char* name : {"link", "dangling", "fifo", "folder"}) {
        const std::string path = folder.Path(name);
        // symlink_status looks at the link itself. Following it would report a regular file for
        // "link" and nothing for "dangling", and a replaced link could go unnoticed.
        const fs::file_type before = fs::symlink_status(path).type();
        std::string error;
        EXPECT_FALSE(platform::WriteFileAtomic(path, "abc", 3, &error)) << name;
        EXPECT_EQ(error, "not a regular file");
        EXPECT_EQ(fs::symlink_status(path).type(), before) << name;
    }
    EXPECT_EQ(ReadFileBytes(target), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_FALSE(fs::exists(folder.Path("nowhere")));
    // The target, the two links, the FIFO and the folder.
    EXPECT_EQ(CountFiles(folder.Path()), 5u);
}

}  // namespace
