/*
 * Runs the built brovel-demo tool as a child process and judges it by its exit status, its error
 * text and the files it leaves in a temporary folder. One test builds two game folders from the
 * same source, one of them already holding a player's config.cfg, and compares them as maps from
 * relative path to bytes. The other gives the tool bad arguments and checks how it reports them.
 * The tests need BROVEL_SOURCE_DIR in the environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/testing/temp_folder.h"
#include "platform/testing/tool_run.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line endings as they are on disk, so the comparison is byte for byte. A file
// that cannot be opened reads as an empty string.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every file below the folder by its relative path, with its bytes.
std::map<std::string, std::string> FolderContent(const std::string& folder) {
    std::map<std::string, std::string> files;
    // The iteration order of a folder is unspecified; the map sorts by path, so two folders can be
    // compared. Empty subfolders leave no entry.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = ReadText(entry.path().string());
    return files;
}

std::string DemoSource() { return std::string(std::getenv("BROVEL_SOURCE_DIR")) + "/demo"; }

TEST(DemoBuilder, BuildingTwiceGivesTheSameBytesAndKeepsThePlayersSettings) {
    platform::TempFolder folder("brovel-demo-build");
    ASSERT_FALSE(folder.Path().empty());
    // The first game folder has been played: the player wrote its own settings.
    fs::create_directories(folder.Path() + "/first");
    // The stream is a temporary, so it is closed and flushed at the end of this statement, before
    // the tool runs. The old pic value is there to be replaced, while screen and pos must survive.
    std::ofstream(folder.Path() + "/first/config.cfg") << "[setting]\nscreen=full32\npos=10,20\n[archive]\npic=old.g2\n";
    for (const char* game : {"first", "second"}) {
        const platform::ToolRun run = platform::RunTool(platform::BuiltTool("brovel-demo"), {DemoSource(), game}, folder.Path());
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
    }
    auto first = FolderContent(folder.Path() + "/first");
    auto second = FolderContent(folder.Path() + "/second");
    // The first two lines are the player's, the other three the builder's. Indexing the map makes
    // an empty text if the file is absent, so that shows up as a failed search.
    for (const char* line : {"screen=full32", "pos=10,20", "pic=pic.g2", "add=arc2.g2,arc3.g2", "module=./module/"})
        EXPECT_NE(first["config.cfg"].find(line), std::string::npos) << line << "\n" << first["config.cfg"];
    EXPECT_NE(second["config.cfg"].find("screen=window"), std::string::npos) << second["config.cfg"];
    // The two configurations differ on purpose (full32 against window), so they are left out of
    // the byte comparison.
    first.erase("config.cfg");
    second.erase("config.cfg");

    // Two equally empty folders would also match, so the main outputs are looked for by name.
    for (const char* expected : {"pic.g2", "voice.g2", "music.g2", "se.g2", "arc2.g2", "arc3.g2", "font/message24.gfnt",
                                 "scenario/main.csv", "scenario/_stand.csv"})
        EXPECT_EQ(first.count(expected), 1u) << expected;
    // Equal sizes plus finding each path of the first in the second make the two sets of files the
    // same.
    ASSERT_EQ(second.size(), first.size());
    for (const auto& [path, bytes] : first) EXPECT_TRUE(second.count(path) && second.at(path) == bytes) << path;
}

TEST(DemoBuilder, FailsWithOneLineOrTheUsage) {
    platform::TempFolder folder("brovel-demo-fail");
    ASSERT_FALSE(folder.Path().empty());
    const platform::ToolRun missing = platform::RunTool(platform::BuiltTool("brovel-demo"), {folder.Path() + "/nothing", "game"}, folder.Path());
    EXPECT_EQ(missing.status, 1);
    // The first newline must be the last character: for "x\n" both sides are 1. Empty output would
    // give npos on both sides, so the next check asks for the missing folder's name in the text.
    EXPECT_EQ(missing.err.find('\n'), missing.err.size() - 1) << missing.err;
    EXPECT_NE(missing.err.find("nothing"), std::string::npos) << missing.err;
    // A missing argument gives status 2, which sets wrong usage apart from a build that failed
    // with 1.
    EXPECT_EQ(platform::RunTool(platform::BuiltTool("brovel-demo"), {DemoSource()}, folder.Path()).status, 2);
}

}  // namespace
