// brovel-bot: plays the game headless from a script, for tests and for looking at screens.
//   brovel-bot GAMEDIR SCRIPT [--out DIR]
// The player runs in GAMEDIR on the game's own clock, with no window and no sound, and
// follows SCRIPT one command a line. Each "shot" writes DIR/NAME.png (DIR is the current
// folder by default) and prints "shot NAME CHECKSUM"; the end prints "exit CODE" with the
// player's exit code, which is also the bot's. Status 1 for a script that is not right
// (its line is named), a game folder (or its config.cfg) or output folder that cannot be
// used, or a shot that cannot be written; 2 for bad usage.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/config_info.h"
#include "foundation/error_report.h"
#include "foundation/random_seed.h"
#include "game/program_run.h"
#include "tools/bot/bot_app.h"
#include "tools/bot/bot_platform.h"
#include "tools/bot/bot_script.h"
#include "tools/common/tool_input.h"

namespace {

constexpr char kUsage[] =
    "usage: brovel-bot GAMEDIR SCRIPT [--out DIR]\n"
    "Plays the game in GAMEDIR headless on the game's own clock, following SCRIPT, one\n"
    "command a line:\n"
    "  wait MS          run frames until MS ms of game time have passed\n"
    "  key NAME         press and release a key: Return, Escape, Space, BackSpace, Up, Down,\n"
    "                   Left, Right, Tab, Ctrl, F1-F12, PageUp, PageDown or a letter\n"
    "  hold NAME        press a key and keep it down; release NAME lets it go\n"
    "  click X Y        left button at X Y of the 800x600 screen; rclick X Y the right one\n"
    "  move X Y         move the pointer to X Y\n"
    "  wheel N          turn the wheel N notches (positive away from you)\n"
    "  type TEXT        type UTF-8 text, as an input method commits it\n"
    "  shot NAME        write the frame shown as DIR/NAME.png and print its checksum\n"
    "  close            press the window's close box (also done when the script ends)\n"
    "  # ...            a comment\n"
    "DIR is the current folder unless --out names another; it is made when missing.\n";

// The same seeds every run, so that the same script shows the same frames.
constexpr uint32_t kRandomBase = 1;

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

int Fail(const std::string& what) {
    std::fprintf(stderr, "brovel-bot: %s\n", what.c_str());
    return 1;
}

struct Options {
    std::string game;
    std::string script;
    std::string out = ".";
};

bool ParseOptions(int argc, char** argv, Options& options) {
    std::vector<std::string> plain;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) options.out = argv[++i];
        else if (arg.starts_with("--")) return false;
        else plain.push_back(arg);
    }
    if (plain.size() != 2) return false;
    options.game = plain[0];
    options.script = plain[1];
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return Usage();

    std::vector<uint8_t> bytes;
    std::string why;
    if (!ReadToolInput(options.script, bytes, why)) return Fail(options.script + ": " + why);
    BotScriptError error;
    std::optional<std::vector<BotCommand>> commands = ParseBotScript(std::string(bytes.begin(), bytes.end()), error);
    if (!commands) return Fail(options.script + ":" + std::to_string(error.line) + ": " + error.message);

    namespace fs = std::filesystem;
    std::error_code code;
    if (!fs::is_directory(options.game, code)) return Fail(options.game + ": no such game folder");
    // Made absolute before the player moves into the game folder.
    const fs::path out = fs::absolute(options.out, code);
    if (code || (fs::create_directories(out, code), !fs::is_directory(out, code)))
        return Fail(options.out + ": cannot make the output folder");
    // The player finds its settings, archives and saves in the current folder.
    if (chdir(options.game.c_str()) != 0) return Fail(options.game + ": cannot enter the game folder");
    if (const char* why = StartupSettingsFaultText(ConfigInfo("config.cfg").CheckStartupSettings()))
        return Fail(options.game + ": " + why);

    SetFixedRandomSeeds(kRandomBase);
    platform::BotPlatform platform;
    // A fatal error ends the process on its own; the exit line still closes the output.
    SetFatalExitHandler([](int status) {
        std::printf("exit %d\n", status & 0xFF);
        std::fflush(stdout);
        std::exit(status);
    });
    BotDriver driver(platform, std::move(*commands), out.string());
    const int status = RunProgram([&] { return ref_ptr<AppClass>(new BotApp(driver)); }, std::string());
    SetFatalExitHandler(nullptr);

    std::printf("exit %d\n", status);
    std::fflush(stdout);
    if (!driver.GetError().empty()) return Fail(options.script + ":" + driver.GetError());
    if (const int line = driver.GetFirstLineNotRun())
        std::fprintf(stderr, "brovel-bot: %s:%d: not run: the player had ended\n", options.script.c_str(), line);
    return status;
}
