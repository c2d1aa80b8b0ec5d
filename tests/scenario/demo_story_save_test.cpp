#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/file_stream.h"
#include "scenario/cdb_read.h"
#include "scenario/global_save.h"
#include "platform/testing/temp_folder.h"
#include "tests/scenario/story_tool.h"

using platform::TempFolder;

namespace {

namespace fs = std::filesystem;

// The output from the start of the N-th printed page (from 1) to the end.
std::string FromPage(const std::string& out, size_t page) {
    size_t at = 0;
    for (size_t seen = 0; (at = out.find("page ", at)) != std::string::npos; at += 5)
        if ((at == 0 || out[at - 1] == '\n') && ++seen == page) return out.substr(at);
    return "<no page " + std::to_string(page) + ">";
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A failed run says what went wrong in one line that names the file, and prints no page.
void ExpectOneLineFailure(const StoryRun& run, const std::string& file) {
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_NE(run.err.find(file), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("page "), std::string::npos) << run.out;
}

class DemoStorySaveTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder.Path().empty()); }
    std::string File(const char* name) const { return folder.Path() + "/" + name; }

    TempFolder folder{"brovel-story-save"};
};

TEST_F(DemoStorySaveTest, ALoadedSavePlaysOnExactlyAsTheWholeRunDid) {
    const struct {
        const char* choices;
        size_t saveAt;
        size_t replayFrom;          // the page the save's snapshot was taken at
        const char* choicesAhead;  // the answers to the menus after that page
    } cases[] = {
        {"1,1,1", 1, 1, "1,1,1"},
        // A page on a continuation row belongs to its line: the line starts again.
        {"1,1,1", 2, 1, "1,1,1"},
        {"1,1,1", 7, 7, "1,1,1"},  // inside a subroutine
        {"1,1,1", 10, 10, "1,1"},  // after the menu, with the flags it set
        {"1,1,1", 20, 20, "1,1"},  // after the jump menu, in the next sheet
        {"2,2,3,2", 12, 12, "2,3,2"},
    };
    std::map<std::string, StoryRun> wholeRuns;
    const std::string save = File("slot.sav");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("--choose ") + c.choices + " --save-at " + std::to_string(c.saveAt));
        if (!wholeRuns.count(c.choices)) wholeRuns[c.choices] = PlayDemo({"--choose", c.choices});
        const StoryRun& whole = wholeRuns[c.choices];
        ASSERT_EQ(whole.status, 0);
        fs::remove(save);

        // Saving does not change the run.
        const StoryRun saving = PlayDemo({"--choose", c.choices, "--save-at", std::to_string(c.saveAt), save});
        EXPECT_EQ(saving.status, 0) << saving.err;
        EXPECT_EQ(saving.out, whole.out);
        ASSERT_TRUE(fs::exists(save));

        const StoryRun loaded = PlayDemo({"--load", save, "--choose", c.choicesAhead});
        EXPECT_EQ(loaded.status, 0) << loaded.err;
        EXPECT_EQ(loaded.err, "");
        EXPECT_EQ(loaded.out, FromPage(whole.out, c.replayFrom));
    }
}

TEST_F(DemoStorySaveTest, BadSavesFailWithOneLine) {
    const std::string good = File("good.sav");
    ASSERT_EQ(PlayDemo({"--save-at", "7", good}).status, 0);
    const std::string bytes = ReadBytes(good);
    ASSERT_GT(bytes.size(), 700u);
    std::string damaged = bytes;
    damaged[600] ^= 0x40;  // a key of the state block

    const struct {
        const char* name;
        const char* content;  // null: no such file
    } cases[] = {
        {"missing.sav", nullptr},
        {"garbage.sav", "SAVEDATA_Ver_2.00 \r\n but nothing else"},
        {"empty.sav", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.content) WriteBytes(File(c.name), c.content);
        ExpectOneLineFailure(PlayDemo({"--load", File(c.name)}), File(c.name));
    }
    for (const auto& [name, content] : {std::pair{"cut.sav", bytes.substr(0, bytes.size() / 2)},
                                        std::pair{"damaged.sav", damaged}}) {
        SCOPED_TRACE(name);
        WriteBytes(File(name), content);
        ExpectOneLineFailure(PlayDemo({"--load", File(name)}), File(name));
    }
    ExpectOneLineFailure(PlayDemo({"--load", folder.Path()}), folder.Path());
}

TEST_F(DemoStorySaveTest, ASaveThatCannotBeMadeFailsWithOneLine) {
    // A folder that does not exist, and a page the story never reaches.
    for (const auto& [page, file] : {std::pair{"1", File("no/such/folder.sav")}, std::pair{"99", File("late.sav")}}) {
        SCOPED_TRACE(file);
        const StoryRun run = PlayDemo({"--save-at", page, file});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_NE(run.err.find(file), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(file));
    }
}

TEST_F(DemoStorySaveTest, BadUsageExitsWithTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--save-at", "0", "x.sav"}, {"--save-at", "-1", "x.sav"}, {"--save-at", "x", "x.sav"}, {"--save-at", "1"},
        {"--save-at", "99999999999", "x.sav"}, {"--load"}, {"--global"}, {"--load", ""}};
    for (const std::vector<std::string>& arguments : cases) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        const StoryRun run = PlayDemo(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
    }
}

// The global node that the file keeps; empty when it cannot be read.
ref_ptr<IGCDBNode> ReadGlobal(const std::string& path) {
    ref_ptr<GLibFileStream> file(new GLibFileStream());
    if (!file->Open(path.c_str(), "rb")) return {};
    // The tool gives its stories no application name.
    return LoadGlobalSave(file.Get(), "");
}

TEST_F(DemoStorySaveTest, TheGlobalSaveCarriesReadMarksAndGlobalFlagsToTheNextRun) {
    const std::string global = File("global.sav");
    const StoryRun first = PlayDemo({"--choose", "2", "--global", global});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "");
    ref_ptr<IGCDBNode> node = ReadGlobal(global);
    ASSERT_TRUE(node);
    EXPECT_EQ(FindCDBLong(node.Get(), "flags/endings_seen"), 1);
    EXPECT_GT(FindCDBLong(node.Get(), "labels/t24_start_brovel.wait"), 0);
    EXPECT_EQ(node->FindData("labels/t24_start_brovel.cape"), nullptr);

    // The second run counts on from the first one's flag and keeps its marks.
    const StoryRun second = PlayDemo({"--choose", "1", "--global", global});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.err, "");
    EXPECT_EQ(second.out, PlayDemo({"--choose", "1"}).out);
    node = ReadGlobal(global);
    ASSERT_TRUE(node);
    EXPECT_EQ(FindCDBLong(node.Get(), "flags/endings_seen"), 2);
    EXPECT_GT(FindCDBLong(node.Get(), "labels/t24_start_brovel.wait"), 0);
    EXPECT_GT(FindCDBLong(node.Get(), "labels/t24_start_brovel.cape"), 0);

    // A damaged global save stops the run and is not written over.
    WriteBytes(global, "not a global save");
    ExpectOneLineFailure(PlayDemo({"--global", global}), global);
    EXPECT_EQ(ReadBytes(global), "not a global save");
}

}  // namespace
