/*
 * Checks GLibFileStream on real files in a temporary folder: opening, reading, writing, seeking
 * and closing. A closed stream answers with zeros instead of failing, and opening a file first
 * lets go of the one before it. Sizes are 32-bit, which sets the largest file that can be opened.
 */
#include "foundation/file_stream.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation_fixture.h"

namespace {

TEST(GLibFileStream, EmptyPathOpensNothing) {
    GLibFileStream stream;
    EXPECT_FALSE(stream.Open("", "rb"));
    EXPECT_FALSE(stream.Open(nullptr, "rb"));
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_STREQ(stream.GetPath(), "");
}

TEST(GLibFileStream, ClosedStreamReadsWritesAndSizesZero) {
    GLibFileStream stream;
    uint8_t byte = 1;
    EXPECT_EQ(stream.Read(&byte, 1), 0u);
    EXPECT_EQ(stream.Write(&byte, 1), 0u);
    EXPECT_EQ(stream.GetSize(), 0u);
    EXPECT_EQ(stream.Tell(), 0u);
    EXPECT_EQ(stream.Seek(5), 0);
}

TEST(GLibFileStream, WritesSeeksAndReadsBack) {
    TempFolder folder;
    const std::string path = folder.Path("data.bin");
    GLibFileStream stream;
    ASSERT_TRUE(stream.Open(path.c_str(), "wb"));
    EXPECT_STREQ(stream.GetPath(), path.c_str());
    const uint8_t bytes[5] = {1, 2, 3, 4, 5};
    EXPECT_EQ(stream.Write(bytes, 5), 5u);
    stream.Close();
    EXPECT_STREQ(stream.GetPath(), "");

    ASSERT_TRUE(stream.Open(path.c_str(), "rb"));
    EXPECT_EQ(stream.GetSize(), 5u);
    // Seek returns the new position. From 3, a read of four bytes finds two left, returns 2 and
    // stops at 5.
    EXPECT_EQ(stream.Seek(3), 3);
    uint8_t out[4] = {};
    EXPECT_EQ(stream.Read(out, 4), 2u);
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(out[1], 5);
    EXPECT_EQ(stream.Tell(), 5u);
}

// Sizes and positions are 32-bit: a larger file is not opened rather than seen cut short.
TEST(GLibFileStream, AFileBeyond32BitsDoesNotOpen) {
    TempFolder folder;
    const std::string path = folder.Path("huge.bin");
    // 4500 << 20 is 4718592000 bytes, above the 32-bit limit of 4294967295.
    WriteSparseFile(path, kBeyond32Bits);
    GLibFileStream stream;
    EXPECT_FALSE(stream.Open(path.c_str(), "rb"));
    EXPECT_FALSE(stream.IsOpen());
    // The largest size that 32 bits can hold still opens.
    WriteSparseFile(path, UINT32_MAX);
    ASSERT_TRUE(stream.Open(path.c_str(), "rb"));
    EXPECT_EQ(stream.GetSize(), UINT32_MAX);
}

TEST(GLibFileStream, FailedOpenStillClosesTheOldFile) {
    TempFolder folder;
    const std::string path = folder.Path("a.bin");
    WriteFileBytes(path, {1, 2, 3});
    GLibFileStream stream;
    ASSERT_TRUE(stream.Open(path.c_str(), "rb"));
    EXPECT_FALSE(stream.Open(folder.Path("missing.bin").c_str(), "rb"));
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_STREQ(stream.GetPath(), "");
    // Mode "rb" must not create the file it failed to find.
    EXPECT_FALSE(std::filesystem::exists(folder.Path("missing.bin")));
}

}  // namespace
