// brovel-story DIR --check as an author runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/sjis.h"
#include "tests/scenario/scenario_fixture.h"
#include "platform/testing/tool_run.h"

namespace {

namespace fs = std::filesystem;

// Runs the built tool as a process of its own on a story the test writes, then judges it by exit
// status, standard output and the report file debug.txt.
class StoryCheckTest : public ScenarioTest {
protected:
    // The last argument is the folder the tool runs in, and the tests look for debug.txt there.
    platform::ToolRun Check() { return platform::RunTool(platform::BuiltTool("brovel-story"), {gameFolder + "/scenario", "--check"}, gameFolder); }
};

// Status 0 means no errors and 1 means at least one. Standard output holds nothing but the path of
// the report, which is written in both cases.
TEST_F(StoryCheckTest, TheStatusTellsWhetherTheStoryHasErrorsAndTheOutputWhereTheReportWent) {
    WriteTable("_project.csv", "%filename%,%macro%\nmain,\n");
    const struct {
        const char* bgTable;
        const char* sheet;
        int status;
    } cases[] = {
        {"%no%,%filename%\n", "%line%,%seq%,%text%\n10,@start,\n20,,やあ。\n", 0},
        // A picture the table names is missing.
        {"%no%,%filename%\n1,room\n", "%line%,%seq%,%text%\n10,@start,\n", 1},
        {"%no%,%filename%\n", "%line%,%seq%,%text%\n10,@start,\n20,$go nowhere,\n", 1},
    };
    // The folder exists but stays empty during the loop, so in the second case it is the file room
    // that is missing, not the place to look for it.
    fs::create_directory(gameFolder + "/pic");
    for (const auto& c : cases) {
        WriteTable("_bg.csv", c.bgTable);
        WriteTable("main.csv", c.sheet);
        const platform::ToolRun run = Check();
        EXPECT_EQ(run.status, c.status) << c.sheet << run.err;
        // The tool prints a resolved path, while the temporary folder may be reached through a
        // symbolic link, hence canonical.
        EXPECT_EQ(run.out, fs::canonical(gameFolder).string() + "/debug.txt\n");
        EXPECT_TRUE(fs::is_regular_file(gameFolder + "/debug.txt"));
    }
    // With the picture there, an entry that no page uses is no error.
    std::ofstream(gameFolder + "/pic/room") << "x";
    WriteTable("_bg.csv", "%no%,%filename%\n1,room\n");
    WriteTable("main.csv", "%line%,%seq%,%text%\n10,@start,\n");
    EXPECT_EQ(Check().status, 0);
}

TEST_F(StoryCheckTest, PagesAreCheckedAsTheDirectorChecksThem) {
    WriteTable("_project.csv", "%filename%,%macro%\nmain,\n");
    WriteTable("_bg.csv", "%no%,%filename%\n");
    WriteTable("main.csv", "%line%,%seq%,%bg%,%voice%,%text%\n10,@start,,,\n20,,7,v01.ogg,やあ。\n");
    const platform::ToolRun run = Check();
    EXPECT_EQ(run.status, 1) << run.err;
    std::ifstream report(gameFolder + "/debug.txt");
    // Read as raw bytes; each expected text is converted from UTF-8 before the search, since the
    // two encodings would not match.
    const std::string text((std::istreambuf_iterator<char>(report)), std::istreambuf_iterator<char>());
    // The report is Shift-JIS.
    for (const char* finding : {"未定義のＢＧが使用されている:7", "ボイスファイルが存在しない:v01.ogg"})
        EXPECT_NE(text.find(Utf8ToSjis(finding).value()), std::string::npos) << finding;
}

TEST_F(StoryCheckTest, TheGameFolderBesideTheStoryOrTheCurrentOneGivesWherePicturesAre) {
    WriteTable("_project.csv", "%filename%,%macro%\nmain,\n");
    WriteTable("_bg.csv", "%no%,%filename%\n1,room.pgx\n");
    // $name_entry is a command the check accepts: with the picture found, the status is 0 although
    // the sheet uses it.
    WriteTable("main.csv", "%line%,%seq%,%bg%,%text%\n10,@start,,\n20,,1,やあ。\n30,$name_entry,,\n");
    // The settings put the pictures in a folder of their own.
    std::ofstream(gameFolder + "/config.cfg") << "[archive]\npic=art\n";
    fs::create_directory(gameFolder + "/art");
    // The picture is only in art, so a run that does not read the settings cannot find it. That is
    // how the third case comes to status 1.
    std::ofstream(gameFolder + "/art/room.pgx") << "x";
    const std::string story = gameFolder + "/stories/scenario";
    const struct {
        const char* name;
        bool moved;        // the story lies in a folder below the game folder
        bool fromOutside;  // run from the game folder's parent
        int status;
    } cases[] = {
        {"settings beside the story", false, true, 0},
        {"settings in the current folder", true, false, 0},
        {"no settings beside the story nor in the current folder", true, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The story is moved once, in the second case, and stays there for the third. Cases that
        // need it in its first place must therefore come before any moved one.
        if (c.moved && !fs::exists(story)) {
            fs::create_directories(gameFolder + "/stories");
            fs::rename(gameFolder + "/scenario", story);
        }
        // From the parent folder there is no config.cfg in the current folder, which leaves only
        // the one beside the story, if there is one.
        const std::string folder = c.fromOutside ? fs::path(gameFolder).parent_path().string() : gameFolder;
        const platform::ToolRun run = platform::RunTool(platform::BuiltTool("brovel-story"),
                                                        {c.moved ? story : gameFolder + "/scenario", "--check"}, folder);
        EXPECT_EQ(run.status, c.status) << run.err;
    }
}

TEST_F(StoryCheckTest, AStoryThatCannotBeLoadedFails) {
    const platform::ToolRun run =
        platform::RunTool(platform::BuiltTool("brovel-story"), {gameFolder + "/missing", "--check"}, gameFolder);
    // A load failure has the same status as a story with errors. The empty output and the absence
    // of debug.txt tell the two apart.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(gameFolder + "/debug.txt"));
}

}  // namespace
