#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One line of a bot script, checked: numbers in range, key names known, shot names that
// stay inside the output folder, text the game can take.
struct BotCommand {
    enum class Kind { kWait, kKey, kHold, kRelease, kClick, kRightClick, kMove, kWheel, kType, kShot, kClose };

    Kind kind = Kind::kWait;
    int line = 0;
    int32_t x = 0;   // wait: milliseconds; click, move: position; wheel: notches
    int32_t y = 0;
    uint8_t vk = 0;  // key, hold, release
    std::string text;  // type: UTF-8 text; shot: file name without ".png"
};

struct BotScriptError {
    int line = 0;
    std::string message;
};

// The commands of a whole script, one a line; blank lines and lines starting with '#'
// are skipped. Null, with the first bad line in error, when a line is not a command.
std::optional<std::vector<BotCommand>> ParseBotScript(const std::string& text, BotScriptError& error);
