// The bot and the player's entry, run as programs on copies of the built demo game.
#include <png.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/instance_lock.h"
#include "platform/testing/temp_folder.h"
#include "platform/testing/tool_run.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The demo game in a folder of the test's own: the data linked, the settings copied, so
// that what the player writes (settings, global save) stays in the copy.
std::string CopyGame(const platform::TempFolder& folder) {
    const std::string game = folder.Path("game");
    fs::create_directory(game);
    const fs::path built = fs::path(std::getenv("BROVEL_BINARY_DIR")) / "game";
    for (const fs::directory_entry& entry : fs::directory_iterator(built)) {
        const std::string name = entry.path().filename().string();
        // The folders the player writes are its own, made at start-up.
        if (name == "save" || name == "savestream") continue;
        if (name == "config.cfg") fs::copy_file(entry.path(), game + "/" + name);
        else fs::create_symlink(entry.path(), game + "/" + name);
    }
    return game;
}

platform::ToolRun Bot(const std::vector<std::string>& args, const std::string& folder) {
    return platform::RunTool(platform::BuiltTool("brovel-bot"), args, folder);
}

// Width and height of a PNG file; 0, 0 when it cannot be read.
std::pair<uint32_t, uint32_t> PngSize(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {0, 0};
    png_image_free(&image);
    return {image.width, image.height};
}

constexpr char kScript[] =
    "# every kind of input, between two shots\n"
    "wait 300\n"
    "shot first\n"
    "key Return\n"
    "hold Ctrl\n"
    "release Ctrl\n"
    "click 400 300\n"
    "rclick 10 10\n"
    "move 20 30\n"
    "wheel -2\n"
    "type なまえ\n"
    "wait 200\n"
    "shot second\n";

TEST(BrovelBotTest, TheSameScriptGivesTheSameFramesAndTheCloseBoxSavesTheGlobalData) {
    std::vector<platform::ToolRun> runs;
    std::vector<std::string> shots;
    for (int i = 0; i < 2; ++i) {
        platform::TempFolder folder;
        const std::string game = CopyGame(folder);
        WriteFile(folder.Path("script.txt"), kScript);
        runs.push_back(Bot({game, "script.txt", "--out", "frames"}, folder.Path()));
        ASSERT_EQ(runs.back().status, 0) << runs.back().err;
        for (const char* name : {"first", "second"}) {
            const std::string path = folder.Path(std::string("frames/") + name + ".png");
            EXPECT_EQ(PngSize(path), (std::pair<uint32_t, uint32_t>{800, 600})) << path;
            shots.push_back(ReadFile(path));
        }
        // Saved at the start and again as the window closed: the first is the backup.
        EXPECT_TRUE(fs::is_regular_file(game + "/save/data0000.sav"));
        EXPECT_TRUE(fs::is_regular_file(game + "/save/data0000.sav.bak"));
    }
    EXPECT_EQ(runs[0].out, runs[1].out);
    EXPECT_EQ(shots[0], shots[2]);
    EXPECT_EQ(shots[1], shots[3]);
    // One line a shot with its checksum, then the player's exit.
    const std::string& out = runs[0].out;
    ASSERT_EQ(std::count(out.begin(), out.end(), '\n'), 3) << out;
    EXPECT_EQ(out.rfind("shot first ", 0), 0u) << out;
    EXPECT_NE(out.find("\nshot second "), std::string::npos) << out;
    EXPECT_EQ(out.substr(out.size() - 7), "exit 0\n");
}

TEST(BrovelBotTest, BadScriptsAndFoldersStopBeforeThePlayerStarts) {
    platform::TempFolder folder;
    const std::string game = CopyGame(folder);
    WriteFile(folder.Path("good.txt"), "wait 10\n");
    WriteFile(folder.Path("bad.txt"), "wait 10\n# fine\nshot /etc/passwd\n");
    fs::create_directory(folder.Path("bare"));
    fs::create_directory(folder.Path("binary"));
    WriteFile(folder.Path("binary/config.cfg"), std::string("\0\x01\x02\n", 4));
    const struct {
        std::vector<std::string> args;
        int status;
        const char* says;
    } cases[] = {
        {{game, "bad.txt"}, 1, "bad.txt:3: shot takes one file name"},
        {{folder.Path("nothing"), "good.txt"}, 1, "no such game folder"},
        {{folder.Path("bare"), "good.txt"}, 1, "bare: there is no config.cfg"},
        {{folder.Path("binary"), "good.txt"}, 1, "binary: config.cfg is not a text file"},
        {{game, "missing.txt"}, 1, "missing.txt"},
        {{game}, 2, "usage: brovel-bot"},
        {{game, "good.txt", "--frames", "x"}, 2, "usage: brovel-bot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const platform::ToolRun run = Bot(c.args, folder.Path());
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_FALSE(fs::exists(game + "/save"));
}

TEST(BrovelBotTest, AStartThatFailsIsReportedAndEndsThePlayerWithItsStatus) {
    const struct {
        const char* name;
        void (*spoil)(const std::string& game);
        const char* exit;
        int status;
        const char* says;
    } cases[] = {
        {"story", [](const std::string& game) {
             // A picture table without its columns: the story cannot be loaded.
             fs::remove(game + "/scenario");
             fs::create_directory(game + "/scenario");
             WriteFile(game + "/scenario/_cg.csv", "%no%\r\n1\r\n");
         }, "exit 1\n", 1, "ゲームを開始できません"},
        {"modules", [](const std::string& game) { fs::remove(game + "/module"); },
         "exit 255\n", 255, "module/loader.dll"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::TempFolder folder;
        const std::string game = CopyGame(folder);
        c.spoil(game);
        WriteFile(folder.Path("script.txt"), "wait 100\nshot never\n");
        const platform::ToolRun run = Bot({game, "script.txt"}, folder.Path());
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.exit);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(folder.Path("never.png")));
    }
}

// The checksum that the bot printed for a shot; empty when there is none.
std::string ShotChecksum(const std::string& out, const std::string& shot) {
    const std::string head = "shot " + shot + " ";
    const size_t at = out.find(head);
    return at == std::string::npos ? std::string() : out.substr(at + head.size(), out.find('\n', at) - at - head.size());
}

TEST(BrovelBotTest, AnEndingStaysCountedInTheGlobalSaveAcrossARestart) {
    platform::TempFolder folder;
    const std::string game = CopyGame(folder);
    const std::string scripts = std::string(std::getenv("BROVEL_SOURCE_DIR")) + "/tests/bot/scripts/";
    // The ending of ミオ, then a second start of the same game that looks at the title and quits.
    std::vector<platform::ToolRun> runs;
    for (const char* script : {"ending_mio.bot", "title.bot"}) {
        runs.push_back(Bot({game, scripts + script}, folder.Path()));
        ASSERT_EQ(runs.back().status, 0) << script << ": " << runs.back().err;
    }
    // The title of the second start is the one after an ending: the gallery is open.
    const std::string titleAfterEnding = ShotChecksum(runs[0].out, "title_after");
    EXPECT_FALSE(titleAfterEnding.empty()) << runs[0].out;
    EXPECT_EQ(ShotChecksum(runs[1].out, "title"), titleAfterEnding);
    const platform::ToolRun dump =
        platform::RunTool(platform::BuiltTool("brovel-cdb"), {"dump", game + "/save/data0000.sav"}, folder.Path());
    ASSERT_EQ(dump.status, 0) << dump.err;
    EXPECT_NE(dump.out.find("\n      - exitcount=1\n"), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("\n      +/exitflags\n            - mio=1\n      +/"), std::string::npos) << dump.out;
}

TEST(BrovelEntryTest, ASecondPlayerSaysSoAndEndsAtOnceShowingNothingAndTouchingNothing) {
    platform::TempFolder runtime, game;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    platform::InstanceLock first;
    ASSERT_EQ(first.Acquire("Brovel_APP"), platform::InstanceLock::Result::kAcquired) << first.GetError();
    WriteFile(game.Path("config.cfg"), "[system]\nmodule=./module/\n");
    const platform::ToolRun second = platform::RunTool(platform::BuiltTool("brovel"), {}, game.Path());
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.out, "");
    EXPECT_EQ(second.err, "brovel: another player is already running, so this one ends\n");
    EXPECT_EQ(ReadFile(game.Path("config.cfg")), "[system]\nmodule=./module/\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(game.Path()), fs::directory_iterator()), 1);
}

// A folder without usable settings looks for the modules in itself: the player names the
// folder and what is wrong before the missing module's fatal error ends it.
TEST(BrovelEntryTest, AFolderWithoutUsableSettingsIsNamedBeforeTheFatalError) {
    platform::TempFolder runtime, game;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    const std::string driver = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const platform::ToolRun run = platform::RunTool(platform::BuiltTool("brovel"), {}, game.Path());
    if (driver.empty()) unsetenv("SDL_VIDEODRIVER");
    else setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "[Brovel(Ver.1.00)] ゲームフォルダの config.cfg が使用できません (" +
                           fs::canonical(game.Path()).string() +
                           "):ファイルがありません\n"
                           "[システムエラー] 必要なモジュールのロードに失敗しました:loader.dll (3)\n"
                           "[システムエラー] システムを終了します\n");
    EXPECT_TRUE(fs::is_empty(game.Path()));
}

TEST(BrovelEntryTest, WithoutADisplayThePlayerSaysSoInOneLineAndEndsWithStatusOne) {
    platform::TempFolder runtime, game;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    // A console or ssh without forwarding: nothing names a display or a video driver.
    const std::string driver = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) unsetenv(name);
    WriteFile(game.Path("config.cfg"), "[system]\nmodule=./module/\n");
    const platform::ToolRun run = platform::RunTool(platform::BuiltTool("brovel"), {}, game.Path());
    if (!driver.empty()) setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    for (const char* word : {"no display", "DISPLAY", "WAYLAND_DISPLAY"})
        EXPECT_NE(run.err.find(word), std::string::npos) << word << " in " << run.err;
}

}  // namespace
