// brovel-story DIR --check as an author runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/sjis.h"
#include "tests/scenario/scenario_fixture.h"
#include "platform/testing/tool_run.h"

namespace {

namespace fs = std::filesystem;

class StoryCheckTest : public ScenarioTest {
protected:
    platform::ToolRun Check() { return platform::RunTool(platform::BuiltTool("brovel-story"), {gameFolder + "/scenario", "--check"}, gameFolder); }
};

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
    fs::create_directory(gameFolder + "/pic");
    for (const auto& c : cases) {
        WriteTable("_bg.csv", c.bgTable);
        WriteTable("main.csv", c.sheet);
        const platform::ToolRun run = Check();
        EXPECT_EQ(run.status, c.status) << c.sheet << run.err;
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
    const std::string text((std::istreambuf_iterator<char>(report)), std::istreambuf_iterator<char>());
    // The report is Shift-JIS.
    for (const char* finding : {"未定義のＢＧが使用されている:7", "ボイスファイルが存在しない:v01.ogg"})
        EXPECT_NE(text.find(Utf8ToSjis(finding).value()), std::string::npos) << finding;
}

TEST_F(StoryCheckTest, AStoryThatCannotBeLoadedFails) {
    const platform::ToolRun run =
        platform::RunTool(platform::BuiltTool("brovel-story"), {gameFolder + "/missing", "--check"}, gameFolder);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(gameFolder + "/debug.txt"));
}

}  // namespace
