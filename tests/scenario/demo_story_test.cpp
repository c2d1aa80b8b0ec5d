#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/scenario/story_tool.h"

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

constexpr char kMenu[] = "menu どうする？: 1)岬へ探しに行く 2)灯台で待つ 3)船を出す(disabled)\n";

TEST(DemoStory, EachChoiceReachesItsEnding) {
    const struct {
        std::vector<std::string> choices;
        const char* ending;
        const char* passes;  // a line only this path shows
    } cases[] = {
        {{"--choose", "1"}, "exit found\n", "岬の先で"},
        {{"--choose", "2"}, "exit dawn\n", "灯台の扉を開けたまま"},
        {{}, "exit found\n", "岬の先で"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.choices));
        const StoryRun run = PlayDemo(c.choices);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.out.size() >= std::strlen(c.ending) &&
                    run.out.compare(run.out.size() - std::strlen(c.ending), std::string::npos, c.ending) == 0)
            << run.out;
        EXPECT_TRUE(Has(run.out, c.passes));
        // The hidden item is not listed.
        EXPECT_TRUE(Has(run.out, kMenu)) << run.out;
        EXPECT_FALSE(Has(run.out, "海へ飛び込む"));
        EXPECT_EQ(run.err, "");
    }
}

TEST(DemoStory, AChoiceThatNamesNoItemThatCanBeTakenIsRefused) {
    const struct {
        const char* choice;
        const char* why;
        bool atTheMenu;  // the story has played up to the menu
    } cases[] = {
        {"3", "brovel-story: --choose: item 3 of menu 1 cannot be taken: the item is disabled\n", true},
        {"4", "brovel-story: --choose: item 4 of menu 1 cannot be taken: there is no such item\n", true},
        {"0", "brovel-story: --choose: item 0 of menu 1 cannot be taken: there is no such item\n", true},
        {"2147483648", "brovel-story: --choose: \"2147483648\" is not an item number from 1\n", false},
        {"99999999999999999999", "brovel-story: --choose: \"99999999999999999999\" is not an item number from 1\n",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        const StoryRun run = PlayDemo({"--choose", c.choice});
        EXPECT_EQ(run.status, 2);
        if (c.atTheMenu) {
            EXPECT_TRUE(run.err.ends_with(c.why)) << run.err;
            EXPECT_TRUE(run.out.ends_with(kMenu)) << run.out;
        } else {
            EXPECT_EQ(run.err, c.why);
            EXPECT_EQ(run.out, "");
        }
    }
}

TEST(DemoStory, PagesCarryWhatTheSheetsSay) {
    const StoryRun run = PlayDemo({"--choose", "1"});
    const std::string& out = run.out;
    // Defines, the continued first page with its kept face, and the subroutine called twice.
    EXPECT_TRUE(Has(out, "page t24_start_brovel:30\n  name: ミオ\n  text: 潮見町の灯台に、今夜も明かりが灯る。\n"
                         "  bg: no 1 pos 0,0 zoom 4096,4096 alpha 255\n  cg: alpha 255\n"
                         "  stand0: mio cloth coat face 1 manpu 0 pos 320,0 alpha 255\n"
                         "  music: no 1 volume -200 from 0\n  voice: mio_001\n"))
        << out;
    EXPECT_TRUE(Has(out, "  text: でも、しろはまだ帰ってこない。\n"));
    EXPECT_EQ(Count(out, "「しろー！」"), 2u);
    EXPECT_TRUE(Has(out, "page call_cat.again:510"));
    EXPECT_TRUE(Has(out, "page look_sky:610"));
    // The zoomed cape, and the continual sound that the cape page carries into the search.
    EXPECT_TRUE(Has(out, "  bg: no 2 pos 0,0 zoom 6144,6144 alpha 255\n"));
    EXPECT_TRUE(Has(out, "page search:210"));
    const size_t search = out.find("page search:210");
    const size_t ending = out.find("page ending_found:310");
    ASSERT_NE(search, std::string::npos);
    ASSERT_NE(ending, std::string::npos);
    EXPECT_TRUE(Has(out.substr(search, ending - search), "continual: waves se_loop"));
    EXPECT_FALSE(Has(out.substr(ending), "continual: waves"));
    // The conditional block ran and the jump menu followed the flag it set.
    EXPECT_TRUE(Has(out, "足跡はまだ新しい。"));
    EXPECT_TRUE(Has(out, "  cg: no 1 alpha 255\n"));

    // Waiting never carries the sound on: it ends when the search begins.
    const StoryRun wait = PlayDemo({"--choose", "2"});
    const size_t waitSearch = wait.out.find("page search:210");
    ASSERT_NE(waitSearch, std::string::npos);
    EXPECT_FALSE(Has(wait.out.substr(waitSearch), "continual: waves"));
    EXPECT_TRUE(Has(wait.out, "（少しだけ眠ろう。）"));
    EXPECT_FALSE(Has(wait.out, "（まだ探しに行ける。）"));
    EXPECT_FALSE(Has(wait.out, "足跡はまだ新しい。"));
}

TEST(DemoStory, BadUsageExitsWithTwoAndHelpWithZero) {
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--choose", "x"}, {"--choose", ""}, {"--choose", "1,-1"}, {"--chose", "1"}}) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        const StoryRun run = PlayDemo(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(RunStory({}).status, 2);
    const StoryRun help = RunStory({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: brovel-story DIR")) << help.out;
    EXPECT_EQ(help.err, "");
}

}  // namespace
