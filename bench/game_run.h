#pragma once
// What the benchmarks that run the real player headless share: a copy of the built demo
// game to play in, and a bot script read into commands.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/bot/bot_script.h"

namespace bench_game {

// The built game without the build system's files, in folder/game; the modules are the
// build's.
inline std::filesystem::path CopyGame(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    const fs::path build = BROVEL_BUILD_DIR;
    const fs::path game = folder / "game";
    fs::create_directories(game);
    for (const fs::directory_entry& entry : fs::directory_iterator(build / "game")) {
        const std::string name = entry.path().filename().string();
        if (name == "CMakeFiles" || name == "cmake_install.cmake" || name == "module") continue;
        fs::copy(entry.path(), game / name, fs::copy_options::recursive);
    }
    fs::create_directory_symlink(build / "bin" / "module", game / "module");
    return game;
}

// The script's commands; none when a line is not a command.
inline std::vector<BotCommand> ScriptCommands(const std::string& text) {
    BotScriptError error;
    return ParseBotScript(text, error).value_or(std::vector<BotCommand>{});
}

}  // namespace bench_game
