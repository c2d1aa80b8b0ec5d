#include "platform/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation_fixture.h"

namespace {

size_t CountFiles(const std::string& folder) {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

TEST(WriteFileAtomic, ReplacesTheFileAndLeavesNoTemporary) {
    TempFolder folder;
    const std::string path = folder.Path("out.bin");
    WriteFileBytes(path, {9, 9, 9, 9, 9, 9});
    ASSERT_TRUE(platform::WriteFileAtomic(path, "abc", 3));
    EXPECT_EQ(ReadFileBytes(path), (std::vector<uint8_t>{'a', 'b', 'c'}));
    EXPECT_EQ(CountFiles(folder.Path()), 1u);
}

TEST(WriteFileAtomic, FailureLeavesTheOldFileAndSaysWhy) {
    TempFolder folder;
    std::string error;
    EXPECT_FALSE(platform::WriteFileAtomic(folder.Path("missing/out.bin"), "abc", 3, &error));
    EXPECT_FALSE(error.empty());

    // A folder in the way of the rename: the write fails and nothing is left behind.
    const std::string blocked = folder.Path("blocked");
    std::filesystem::create_directory(blocked);
    std::filesystem::create_directory(blocked + "/inside");
    EXPECT_FALSE(platform::WriteFileAtomic(blocked, "abc", 3, &error));
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    EXPECT_EQ(CountFiles(folder.Path()), 1u);
}

}  // namespace
