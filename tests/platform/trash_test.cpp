/*
 * Exercises the move to the home trash on real files. Each test gets a temporary root, and
 * XDG_DATA_HOME points into it, so the user's own trash is not touched. A test makes files under
 * the root, moves them, then compares the trash's two folders: files holds the contents and info
 * one record for each moved file. Failed moves must leave both folders empty and the file in its
 * place.
 */
#include "platform/trash.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/platform/scoped_env.h"
#include "platform/testing/temp_folder.h"

using platform::TempFolder;

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::MatchesRegex;

// A home trash of its own under a temporary data home.
class TrashTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running with an empty root, where paths
    // would become relative to the working directory.
    void SetUp() override { ASSERT_FALSE(root.Path().empty()); }

    std::string Make(const std::string& relative, const std::string& content) const {
        const fs::path path = fs::path(root.Path()) / relative;
        fs::create_directories(path.parent_path());
        // The unnamed stream is closed at the end of the statement, so the content is written
        // before the caller moves the file.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::vector<std::string> Names(const char* folder) const {
        std::vector<std::string> names;
        std::error_code error;
        // With an error code, a folder that does not exist gives an empty list instead of an
        // exception; the failure tests rely on this when no trash was made.
        for (const auto& entry : fs::directory_iterator(Trash() / folder, error))
            names.push_back(entry.path().filename().string());
        // Directory order is unspecified, and ElementsAre compares in order.
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path Trash() const { return fs::path(root.Path()) / "share/Trash"; }

    TempFolder root{"brovel-trash"};
    // Must stay below root: its initialiser reads root's path, and members are built in order of
    // declaration.
    ScopedEnv dataHome{"XDG_DATA_HOME", root.Path() + "/share"};
};

TEST_F(TrashTest, TheFileMovesIntoTheTrashWithARecordOfWhereItWas) {
    const std::string file = Make("saves/old save%.sav", "old");
    std::string error;
    ASSERT_TRUE(platform::MoveToTrash(file, &error)) << error;
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(Read(Trash() / "files/old save%.sav"), "old");
    ASSERT_THAT(Names("info"), ElementsAre("old save%.sav.trashinfo"));
    // The original path, percent-encoded, and the local time of the deletion.
    const std::string record = Read(Trash() / "info/old save%.sav.trashinfo");
    const std::string path = root.Path() + "/saves/old%20save%25.sav";
    // A search backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(record.rfind("[Trash Info]\nPath=" + path + "\nDeletionDate=", 0), 0u) << record;
    // The pattern has to match the whole record, so nothing may follow the date line.
    EXPECT_THAT(record, MatchesRegex(".*\nDeletionDate=[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\n"));
}

TEST_F(TrashTest, ANameAlreadyInTheTrashGetsANumber) {
    // A stray file without its record holds a name too.
    fs::create_directories(Trash() / "files");
    std::ofstream(Trash() / "files/a.2.sav") << "stray";
    // The first file keeps a.sav and the second becomes a.1.sav; the third finds both taken,
    // passes over the stray a.2.sav and becomes a.3.sav.
    for (const char* folder : {"one", "two", "three"}) {
        const std::string file = Make(std::string(folder) + "/a.sav", folder);
        ASSERT_TRUE(platform::MoveToTrash(file)) << folder;
    }
    EXPECT_THAT(Names("files"), ElementsAre("a.1.sav", "a.2.sav", "a.3.sav", "a.sav"));
    EXPECT_THAT(Names("info"), ElementsAre("a.1.sav.trashinfo", "a.3.sav.trashinfo", "a.sav.trashinfo"));
    EXPECT_EQ(Read(Trash() / "files/a.sav"), "one");
    EXPECT_EQ(Read(Trash() / "files/a.1.sav"), "two");
    EXPECT_EQ(Read(Trash() / "files/a.2.sav"), "stray");
    EXPECT_EQ(Read(Trash() / "files/a.3.sav"), "three");
    // The record keeps the original name, not the numbered one.
    EXPECT_NE(Read(Trash() / "info/a.3.sav.trashinfo").find("/three/a.sav\n"), std::string::npos);
}

TEST_F(TrashTest, AMissingFileIsReportedAndLeavesNoRecord) {
    std::string error;
    EXPECT_FALSE(platform::MoveToTrash(root.Path() + "/nothing.sav", &error));
    EXPECT_THAT(error, ::testing::HasSubstr("nothing.sav"));
    EXPECT_TRUE(Names("files").empty());
    EXPECT_TRUE(Names("info").empty());
}

TEST_F(TrashTest, AFileOnAnotherFileSystemIsLeftWhereItIs) {
    // Shared memory is a file system of its own on most machines.
    struct stat trashFs {};
    struct stat shmFs {};
    // Equal device numbers mean a single file system, where the move would simply succeed.
    if (stat(root.Path().c_str(), &trashFs) != 0 || stat("/dev/shm", &shmFs) != 0 || trashFs.st_dev == shmFs.st_dev)
        GTEST_SKIP() << "no second file system to try";
    std::string file = "/dev/shm/brovel-trash-XXXXXX";
    // Creates the file and replaces the X's in the string with its unique name.
    const int fd = mkstemp(file.data());
    if (fd < 0) GTEST_SKIP() << "/dev/shm cannot be written";
    close(fd);
    std::ofstream(file) << "keep";

    std::string error;
    EXPECT_FALSE(platform::MoveToTrash(file, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Read(file), "keep");
    EXPECT_TRUE(Names("files").empty());
    EXPECT_TRUE(Names("info").empty());
    // This file lies outside root, so the fixture does not remove it.
    fs::remove(file);
}

TEST_F(TrashTest, WithoutAHomeTrashNothingMoves) {
    const std::string file = Make("a.sav", "a");
    // Hides the fixture's value until the test ends. A relative data home does not count, and
    // without HOME there is nothing to fall back on.
    ScopedEnv relativeData("XDG_DATA_HOME", std::string("relative/share"));
    ScopedEnv noHome("HOME", std::nullopt);
    EXPECT_EQ(platform::HomeTrashFolder(), "");
    std::string error;
    EXPECT_FALSE(platform::MoveToTrash(file, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::exists(file));
}

}  // namespace
