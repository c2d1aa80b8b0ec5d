#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/sjis.h"
#include "platform/testing/temp_folder.h"
#include "tests/scenario/story_tool.h"

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

constexpr char kMenu[] = "menu どうする？: 1)岬へ探しに行く 2)灯台で待つ\n";

// The output from the first line that starts with the text to the line that starts the next page.
std::string PageOf(const std::string& out, const std::string& start) {
    const size_t at = out.find(start);
    if (at == std::string::npos) return "<no " + start + ">";
    const size_t next = out.find("\npage ", at + 1);
    return out.substr(at, next == std::string::npos ? std::string::npos : next + 1 - at);
}

TEST(DemoStory, EachChoiceReachesItsEnding) {
    const struct {
        std::vector<std::string> choices;
        const char* ending;
        const char* passes;  // a line only this path shows
        bool everyone;       // the final menu offers going all together
    } cases[] = {
        {{"--choose", "1,1,1"}, "exit mio\n", "岬の先で", false},
        {{"--choose", "2,1,2"}, "exit sara\n", "おじいちゃんに教わったの", true},
        {{"--choose", "2,1,3"}, "exit harem\n", "灯籠祭りの夜", true},
        {{"--choose", "1,2,3,2"}, "exit dawn\n", "紗良は、しばらく黙って海を見ていた。", false},
        // The dawn ending can open the gallery.
        {{"--choose", "1,2,3,1"}, "exit _AbortSubtitle_for_Memory_\n", "思い出をふりかえる？", false},
        {{}, "exit mio\n", "岬の先で", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.choices));
        const StoryRun run = PlayDemo(c.choices);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.out.size() >= std::strlen(c.ending) &&
                    run.out.compare(run.out.size() - std::strlen(c.ending), std::string::npos, c.ending) == 0)
            << run.out;
        EXPECT_TRUE(Has(run.out, c.passes));
        EXPECT_FALSE(Has(run.out, "海へ飛び込む"));
        EXPECT_EQ(Has(run.out, "3)みんなで灯籠祭りへ"), c.everyone);
        // The replay-only menu stays out of a normal game.
        EXPECT_FALSE(Has(run.out, "どちらを読む？"));
        // The game's own commands reach the director.
        for (const char* command : {"$f3_logic_main", "$name_entry", "$M_select", "$st_L_begin", "$st_L_end",
                                    "$otherview_begin", "$otherview_end"})
            EXPECT_TRUE(Has(run.out, std::string("command ") + command + "\n")) << command;
        const bool dawn = Has(run.out, "exit dawn") || Has(run.out, "exit _Abort");
        EXPECT_EQ(Has(run.out, "command $staffroll\n"), !dawn);
        EXPECT_EQ(Has(run.out, "command $set_title\n"), dawn);
        // The hidden item is not listed.
        EXPECT_TRUE(Has(run.out, kMenu)) << run.out;
        EXPECT_EQ(run.err, "");
    }
}

TEST(DemoStory, AChoiceThatNamesNoItemThatCanBeTakenIsRefused) {
    const struct {
        const char* choice;
        const char* why;
        bool atTheMenu;  // the story has played up to the menu
    } cases[] = {
        {"3", "brovel-story: --choose: item 3 of menu 1 cannot be taken: there is no such item\n", true},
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
    const StoryRun run = PlayDemo({"--choose", "1,1,1"});
    const std::string& out = run.out;
    // Defines, the continued first page with its kept face, and the subroutine called twice.
    EXPECT_TRUE(Has(out, "page t24_start_brovel:30\n  name: ミオ\n  text: 潮見町の灯台に、今夜も明かりが灯る。\n"
                         "  bg: no 1 pos 0,0 zoom 4096,4096 alpha 255\n  cg: alpha 255\n"
                         "  stand0: mio cloth coat face 1 manpu 0 pos 0,0 alpha 255\n"
                         "  music: no 2 volume -300 from 0\n  voice: 01pim101_001.wav\n"))
        << out;
    EXPECT_TRUE(Has(out, "  text: でも、しろはまだ帰ってこない。\n"));
    EXPECT_EQ(Count(out, "「しろー！」"), 2u);
    EXPECT_TRUE(Has(out, "page call_cat.again:510"));
    EXPECT_TRUE(Has(out, "page look_sky:610"));
    // The zoomed cape with two stands, and the continual sound the cape carries into the
    // search, which the harbor stops.
    EXPECT_TRUE(Has(PageOf(out, "page t24_start_brovel.cape:150"), "  bg: no 2 pos 0,0 zoom 6144,6144 alpha 255\n"));
    EXPECT_TRUE(Has(PageOf(out, "page t24_start_brovel.cape:160"),
                    "  stand1: sara cloth uniform face 4 manpu 0 pos 0,0 alpha 255\n"));
    EXPECT_TRUE(Has(PageOf(out, "page search:410"), "continual: waves se_loop"));
    EXPECT_FALSE(Has(PageOf(out, "page harbor:20"), "continual: waves"));
    // The conditional block ran and the jump menu followed the flag it set.
    EXPECT_TRUE(Has(out, "足跡はまだ新しい。"));
    EXPECT_TRUE(Has(out, "page search.look_cape:530"));
    // Clothing set by a command, the speaker's voices, the hero's name and the macro.
    EXPECT_TRUE(Has(PageOf(out, "page harbor:50"), "  stand0: sara cloth uniform face 11"));
    EXPECT_TRUE(Has(PageOf(out, "page ev_letter.after_bell:290"), "  voice: 02zar102_006.wav＠01pim102_001.wav\n"));
    EXPECT_TRUE(Has(PageOf(out, "page ev_letter.talk:120"), "  text: うん。……ありがと、＜汐崎 航＠姓　名＞くん。\n"));
    EXPECT_TRUE(Has(out, "page m_bell:50\n  text: 沖のブイの鐘が、二度鳴った。\n"));
    // Overlays and event pictures.
    EXPECT_TRUE(Has(PageOf(out, "page ev_letter:70"), "  cg: no 30 alpha 255\n  overlap: #sep\n"));
    EXPECT_TRUE(Has(out, "  overlap: ov/lantern.png,-250,-150,230\n"));
    EXPECT_TRUE(Has(PageOf(out, "page storm:30"), "  overlap: ov/rain.png\n"));
    EXPECT_TRUE(Has(PageOf(out, "page ev_cat:90"), "  cg: no 10 alpha 255\n"));

    // Waiting never carries the sound on, and shows the lamp with its zoomed beam.
    const StoryRun wait = PlayDemo({"--choose", "2"});
    EXPECT_FALSE(Has(PageOf(wait.out, "page search:410"), "continual: waves"));
    EXPECT_TRUE(Has(wait.out, "command $heroine_begin\n"));
    EXPECT_TRUE(Has(PageOf(wait.out, "page ev_lamp:270"), "  cg: no 21 pos 0,0 zoom 4915,4915 alpha 255\n"));
    EXPECT_TRUE(Has(wait.out, "（少しだけ眠ろう。）"));
    EXPECT_FALSE(Has(wait.out, "（まだ探しに行ける。）"));
    EXPECT_FALSE(Has(wait.out, "足跡はまだ新しい。"));
    EXPECT_TRUE(Has(wait.out, "page search.look_lighthouse:500"));
}

// The story writes the hero's name in the name markup, which the name the player chose
// replaces and which gives a voice its second recording: no name or text of a page says it bare.
TEST(DemoStory, TheHeroIsNamedOnlyThroughTheNameMarkup) {
    size_t named = 0;
    for (const char* choices : {"1,1,1", "2,1,3", "1,2,3,2"}) {
        const std::string out = PlayDemo({"--choose", choices}).out;
        for (size_t at = out.find("\n  "); at != std::string::npos; at = out.find("\n  ", at + 1)) {
            std::string line = out.substr(at + 1, out.find('\n', at + 1) - at - 1);
            if (!line.starts_with("  name: ") && !line.starts_with("  text: ")) continue;
            for (size_t open = line.find("＜"); open != std::string::npos; open = line.find("＜", open)) {
                const size_t close = line.find("＞", open);
                if (close == std::string::npos) break;
                named += Has(line.substr(open, close - open), "＠");
                line.erase(open, close + std::strlen("＞") - open);
            }
            EXPECT_FALSE(Has(line, "航") || Has(line, "汐崎")) << line;
        }
    }
    EXPECT_GT(named, 0u);
}

// The stand manager spreads two or three stands over the screen by itself; a row that gave
// them offsets of its own as well would put them half off the screen.
TEST(DemoStory, PagesOfSeveralStandsLeaveTheirPlacesToTheStandManager) {
    size_t most = 0;
    for (const char* choices : {"1,1,1", "2,1,3"}) {
        const std::string out = "\n" + PlayDemo({"--choose", choices}).out;
        for (size_t at = out.find("\npage "); at != std::string::npos;) {
            const size_t next = out.find("\npage ", at + 1);
            const std::string page = out.substr(at, next == std::string::npos ? std::string::npos : next - at);
            at = next;
            std::vector<std::string> stands;
            for (size_t line = page.find("\n  stand"); line != std::string::npos;
                 line = page.find("\n  stand", line + 1))
                stands.push_back(page.substr(line + 1, page.find('\n', line + 1) - line - 1));
            if (stands.size() < 2) continue;
            most = std::max(most, stands.size());
            for (const std::string& stand : stands) EXPECT_TRUE(Has(stand, " pos 0,0 ")) << page;
        }
    }
    EXPECT_EQ(most, 3u) << "a page shows three stands";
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

// The built demo game folder copied whole (its settings, archives and story), without the
// player's modules and saves.
void CopyDemoGame(const std::string& to) {
    namespace fs = std::filesystem;
    const char* binary = std::getenv("BROVEL_BINARY_DIR");
    const fs::path from = fs::path(binary ? binary : ".") / "game";
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const std::string name = entry.path().filename().string();
        if (name == "module" || name == "save" || name == "debug.txt") continue;
        fs::copy(entry.path(), fs::path(to) / name, fs::copy_options::recursive);
    }
}

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The check finds the demo's pictures, voices and music in its archives and knows the
// game's own commands, so the story shipped with the player checks clean; a fault put
// into it is still found, with its sheet and row.
TEST(DemoStory, TheDemoChecksCleanWhileAFaultPutIntoItIsFound) {
    const struct {
        const char* name;
        const char* table;  // a row appended to it, none when null
        const char* row;
        const char* finding;  // UTF-8, with "%d" for the appended row's index
    } cases[] = {
        {"the demo as shipped", nullptr, nullptr, nullptr},
        {"a jump to a missing label", "main.csv", "9990,$go no_such_label", "[main(%d):9990] go:指定ラベルが見つからない:(no_such_label);"},
        {"an unknown command", "main.csv", "9990,$no_such_command", "[main(%d):9990] 未定義のシーケンスコマンドかも知れません:$no_such_command"},
        {"a picture found nowhere", "_bg.csv", "99,bg/no_such_picture.pgx,x,1.0", "[ファイルが存在しない]:BG 99:bg/no_such_picture.pgx:x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::TempFolder game;
        CopyDemoGame(game.Path());
        int row = 0;
        if (c.table) {
            const std::string path = game.Path("scenario/" + std::string(c.table));
            const std::string text = ReadText(path);
            row = int(std::count(text.begin(), text.end(), '\n'));
            std::ofstream(path, std::ios::app) << c.row << "\r\n";
        }
        // Run from the game folder, as the player runs.
        const StoryRun run = platform::RunTool(platform::BuiltTool("brovel-story"), {"scenario", "--check"}, game.Path());
        const std::string report = ReadText(game.Path("debug.txt"));
        if (!c.finding) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(report.find(Utf8ToSjis("■").value()), std::string::npos) << SjisToUtf8(report).value_or("");
            EXPECT_EQ(report.find(Utf8ToSjis("[ファイルが存在しない]").value()), std::string::npos);
            continue;
        }
        EXPECT_EQ(run.status, 1);
        char finding[256];
        std::snprintf(finding, sizeof finding, c.finding, row);
        EXPECT_NE(report.find(Utf8ToSjis(finding).value()), std::string::npos)
            << finding << "\n" << SjisToUtf8(report).value_or("");
    }
}

}  // namespace
