// brovel-story on stories of the test's own: from an archive, stories that cannot start,
// and "$" commands that nothing handles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/testing/temp_folder.h"
#include "tests/scenario/scenario_fixture.h"
#include "tests/scenario/story_tool.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a temporary folder of its own, since gtest makes a new fixture object per test.
// Stories and archives are written there, and the tool's status, output and error text are
// compared.
class BrovelStoryTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running without a folder.
    void SetUp() override { ASSERT_FALSE(folder.Path().empty()); }

    // A story folder of the test's own with these sheets, written as authors' tools save
    // them; a sheet's name is its file name without ".csv".
    std::string Story(const std::string& name, const std::vector<std::pair<std::string, std::string>>& sheets) {
        // Story names must differ within one test: a second story of the same name would be
        // written into the folder of the first.
        const std::string story = folder.Path(name);
        fs::create_directories(story);
        for (const auto& [sheet, text] : sheets)
            std::ofstream(story + "/" + sheet + ".csv", std::ios::binary) << ToSheetBytes(text);
        return story;
    }
    // BROVEL_BINARY_DIR has to be set in the environment, because a std::string cannot be made
    // from the null that getenv returns otherwise.
    static std::string DemoFolder() { return std::string(std::getenv("BROVEL_BINARY_DIR")) + "/game/scenario"; }

    platform::TempFolder folder{"brovel-story"};
};

const char kProject[] = "%filename%,%macro%\nmain,\n";

TEST_F(BrovelStoryTest, AStoryPlaysFromAnArchiveAsFromItsFolder) {
    const std::string archive = folder.Path("story.arc");
    const platform::ToolRun packed =
        platform::RunTool(platform::BuiltTool("brovel-arc"), {"create", archive, DemoFolder()}, folder.Path());
    // Fatal, since without the archive the comparison below has nothing to play.
    ASSERT_EQ(packed.status, 0) << packed.err;
    const StoryRun fromFolder = PlayDemo({"--choose", "2"});
    const StoryRun fromArchive = RunStory({archive, "--choose", "2"});
    EXPECT_EQ(fromArchive.status, 0) << fromArchive.err;
    EXPECT_EQ(fromArchive.err, "");
    EXPECT_EQ(fromArchive.out, fromFolder.out);
}

// Text that is no story at all gets its reason straight after the path. For a story that opened
// but has no place to begin, "the story cannot start: " is put in between. Both give status 1 and
// print nothing on standard output.
TEST_F(BrovelStoryTest, AStoryThatCannotStartSaysWhyInOneLine) {
    std::ofstream(folder.Path("notes.txt")) << "not a story\n";
    fs::create_directories(folder.Path("empty"));
    const std::string sheet = "%line%,%seq%,%text%\n1,@t24_start_brovel,\n2,,hello\n";
    // In "cut" the project row reads "ma", so main.csv is not taken in although it lies in the
    // folder and has the start label. In "other" the sheet is read but its only label is a
    // different one.
    const struct {
        std::string story;
        const char* why;
    } cases[] = {
        {folder.Path("notes.txt"), "neither a folder nor an archive"},
        {folder.Path("empty"), "none of its sheets has the label t24_start_brovel"},
        // The project sheet was cut short: the name of its sheet is lost.
        {Story("cut", {{"_project", "%filename%,%macro%\nma"}, {"main", sheet}}),
         "none of its sheets has the label t24_start_brovel"},
        {Story("other", {{"_project", kProject}, {"main", "%line%,%seq%,%text%\n1,@elsewhere,\n2,,hello\n"}}),
         "none of its sheets has the label t24_start_brovel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        const StoryRun run = RunStory({c.story});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "brovel-story: " + c.story + ": " + (c.story.ends_with(".txt") ? "" : "the story cannot start: ") +
                               c.why + "\n");
        EXPECT_EQ(run.out, "");
    }
}

// The menu is still printed, with the item marked, before the choice is refused. Status 2 sets a
// bad --choose apart from the status 1 of a story that cannot start.
TEST_F(BrovelStoryTest, ADisabledItemCannotBeChosen) {
    const std::string story =
        Story("disabled", {{"_project", kProject},
                           {"main", "%line%,%seq%,%text%\n1,@t24_start_brovel,\n2,$menu_begin which,\n"
                                    "↓,\"$menu_item 1, one, a\",\n↓,\"$menu_item 2, two, a\",\n↓,$menu_disable 2,\n"
                                    "↓,$menu_end,\n3,*a,\n4,$exit done,\n"}});
    const StoryRun run = RunStory({story, "--choose", "2"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.ends_with("menu which: 1)one 2)two(disabled)\n")) << run.out;
    EXPECT_EQ(run.err, "brovel-story: --choose: item 2 of menu 1 cannot be taken: the item is disabled\n");
}

TEST_F(BrovelStoryTest, AMenuListingNothingEndsTheStoryAndOneWithNothingToChooseIsSkipped) {
    // With no items the run stops at the menu with an empty exit text, and page 3 is not shown.
    // With one item whose last parameter 0 hides it, a message is printed and the story goes on to
    // page 3.
    const struct {
        const char* name;
        const char* items;
        const char* out;
        const char* err;
    } cases[] = {
        {"nothing_listed", "", "exit \n", ""},
        {"all_hidden", "↓,\"$menu_item 1, one, a, 0\",\n",
         "page t24_start_brovel:3\n  text: after\n  bg: no 0 pos 0,0 zoom 4096,4096 alpha 0\n"
         "  music: no 0 volume 0 from 0\nexit done\n",
         "[main(4):2] $menu_begin:選択できる項目がありません\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The place in the message, main(4):2, is the fourth row below the header and line number
        // 2. That row is $menu_end, so the menu is judged once it is complete; its "↓" takes over
        // the 2 of the row that began the menu.
        const std::string story =
            Story(c.name, {{"_project", kProject},
                           {"main", std::string("%line%,%seq%,%text%\n1,@t24_start_brovel,\n2,$menu_begin which,\n") +
                                        c.items + "↓,$menu_end,\n3,,after\n4,$exit done,\n5,*a,\n"}});
        const StoryRun run = RunStory({story});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

// A known command is listed on standard output by its name alone, without its parameter. An
// unknown one goes to the error text, here main(3):3 for the third row below the header, and the
// story plays on to its end with status 0.
TEST_F(BrovelStoryTest, TheGamesCommandsAreShownAndAnyOtherIsAScriptError) {
    const std::string story =
        Story("commands", {{"_project", kProject},
                           {"main", "%line%,%seq%,%text%\n1,@t24_start_brovel,\n2,$set_title 第一章,\n"
                                    "3,$no_such_thing 1,\n4,,hello\n5,$exit done,\n"}});
    const StoryRun run = RunStory({story});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.starts_with("command $set_title\npage t24_start_brovel:4\n  text: hello\n")) << run.out;
    EXPECT_TRUE(run.out.ends_with("\nexit done\n")) << run.out;
    EXPECT_EQ(run.err, "[main(3):3] 未定義のシーケンスコマンドかも知れません:$no_such_thing\n");
}

}  // namespace
