#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/scenario/story_tool.h"

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

TEST(DemoStory, EachChoiceReachesItsEnding) {
    const struct {
        const char* choices;
        const char* ending;
        const char* passes;  // a line only this path shows
    } cases[] = {
        {"--choose 1", "exit found\n", "岬の先で"},
        {"--choose 2", "exit dawn\n", "灯台の扉を開けたまま"},
        // The hidden item is not listed and the disabled one cannot be taken.
        {"--choose 3", "exit found\n", "岬の先で"},
        {"", "exit found\n", "岬の先で"},
    };
    for (const auto& c : cases) {
        const StoryRun run = PlayDemo(c.choices);
        EXPECT_EQ(run.status, 0) << c.choices;
        EXPECT_TRUE(run.out.size() >= std::strlen(c.ending) &&
                    run.out.compare(run.out.size() - std::strlen(c.ending), std::string::npos, c.ending) == 0)
            << c.choices << "\n"
            << run.out;
        EXPECT_TRUE(Has(run.out, c.passes)) << c.choices;
        EXPECT_TRUE(Has(run.out, "menu どうする？: 1)岬へ探しに行く 2)灯台で待つ 3)船を出す(disabled)\n")) << run.out;
        EXPECT_FALSE(Has(run.out, "海へ飛び込む"));
        // The only script messages are the rejected choices.
        if (std::string(c.choices) == "--choose 3") {
            EXPECT_TRUE(Has(run.err, "choice 3 cannot be taken")) << run.err;
        } else {
            EXPECT_EQ(run.err, "") << c.choices;
        }
    }
}

TEST(DemoStory, PagesCarryWhatTheSheetsSay) {
    const StoryRun run = PlayDemo("--choose 1");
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
    const StoryRun wait = PlayDemo("--choose 2");
    const size_t waitSearch = wait.out.find("page search:210");
    ASSERT_NE(waitSearch, std::string::npos);
    EXPECT_FALSE(Has(wait.out.substr(waitSearch), "continual: waves"));
    EXPECT_TRUE(Has(wait.out, "（少しだけ眠ろう。）"));
    EXPECT_FALSE(Has(wait.out, "（まだ探しに行ける。）"));
    EXPECT_FALSE(Has(wait.out, "足跡はまだ新しい。"));
}

TEST(DemoStory, BadUsageAndMissingStory) {
    EXPECT_NE(PlayDemo("--choose x").status, 0);
    const char* binary = std::getenv("BROVEL_BINARY_DIR");
    ASSERT_NE(binary, nullptr);
    const std::string command = std::string("'") + binary + "/bin/brovel-story' 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
