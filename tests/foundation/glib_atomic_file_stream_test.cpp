/*
 * Checks that GLibAtomicFileStream puts its output in place at Commit and not before. Begin names
 * the target, Write and Seek build the content, and Commit replaces the file; a stream dropped
 * without Commit leaves the folder as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/glib_atomic_file_stream.h"
#include "foundation_fixture.h"

namespace {

// A default-constructed iterator marks the end, so distance counts the folder's entries, leftover
// temporary files included.
size_t FilesIn(const std::string& folder) {
    return size_t(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(GLibAtomicFileStreamTest, TheFileChangesOnlyWhenCommitted) {
    TempFolder folder;
    const std::string path = folder.Path("tool.out");
    WriteFileBytes(path, {'o', 'l', 'd'});
    ref_ptr<GLibAtomicFileStream> stream(new GLibAtomicFileStream);
    ASSERT_TRUE(stream->Begin(path.c_str()));
    EXPECT_EQ(stream->Write("new data", 8), 8u);
    stream->Seek(0);
    // Overwrites the first byte of "new data", so the size stays 8 rather than growing to 9.
    EXPECT_EQ(stream->Write("N", 1), 1u);
    EXPECT_EQ(stream->GetSize(), 8u);
    EXPECT_EQ(ReadFileBytes(path), (std::vector<uint8_t>{'o', 'l', 'd'}));
    ASSERT_TRUE(stream->Commit());
    const std::string expected = "New data";
    EXPECT_EQ(ReadFileBytes(path), std::vector<uint8_t>(expected.begin(), expected.end()));
    EXPECT_EQ(FilesIn(folder.Path()), 1u);
}

TEST(GLibAtomicFileStreamTest, AnUncommittedStreamLeavesNothingBehind) {
    TempFolder folder;
    {
        // The scope ends the stream's life before the folder is counted.
        ref_ptr<GLibAtomicFileStream> stream(new GLibAtomicFileStream);
        ASSERT_TRUE(stream->Begin(folder.Path("never").c_str()));
        stream->Write("x", 1);
    }
    EXPECT_EQ(FilesIn(folder.Path()), 0u);
}

TEST(GLibAtomicFileStreamTest, AFolderThatDoesNotExistFailsAtTheStart) {
    TempFolder folder;
    ref_ptr<GLibAtomicFileStream> stream(new GLibAtomicFileStream);
    std::string error;
    EXPECT_FALSE(stream->Begin(folder.Path("missing/out").c_str(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(stream->Write("x", 1), 0u);
    EXPECT_FALSE(stream->Commit());
}

}  // namespace
