/*
 * Turns a script's text into a list of commands, one per line, with all arguments checked before
 * anything is played. ParseBotScript cuts each line into a verb and the rest, looks the verb up in
 * kVerbs to set the command's kind, and lets LineParser fill in the arguments that kind takes. The
 * first bad line ends the parse with its number and a reason, and the commands read so far are
 * dropped.
 */
#include "tools/bot/bot_script.h"

#include <charconv>
#include <sstream>

#include "foundation/sjis.h"
#include "tools/bot/bot_key_names.h"

namespace {

using Kind = BotCommand::Kind;

// The message for a bad position spells out 800x600, so it has to change along with these two
// values.
constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;
// 86,400,000 ms fits int32_t and stays far below the 2^31 ms up to which the driver can compare
// times.
constexpr int32_t kLongestWaitMs = 24 * 60 * 60 * 1000;
constexpr int32_t kMostNotches = 100;
constexpr size_t kLongestShotName = 100;

struct Verb {
    const char* name;
    Kind kind;
};
constexpr Verb kVerbs[] = {
    {"wait", Kind::kWait},   {"key", Kind::kKey},     {"hold", Kind::kHold},   {"release", Kind::kRelease},
    {"click", Kind::kClick}, {"rclick", Kind::kRightClick}, {"move", Kind::kMove}, {"wheel", Kind::kWheel},
    {"type", Kind::kType},   {"shot", Kind::kShot},   {"close", Kind::kClose},
};

// The whole word must be a number: 12a and +5 are refused, and so is a value too large for
// int32_t. out is written only on success.
bool ReadInt(const std::string& word, int32_t low, int32_t high, int32_t& out) {
    int32_t value = 0;
    const char* end = word.data() + word.size();
    const auto [at, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || at != end || value < low || value > high) return false;
    out = value;
    return true;
}

// A name that makes one file inside the output folder, never a path or a hidden file.
bool IsShotName(const std::string& name) {
    // A slash is not among the accepted characters and a leading dot is refused, which rules out
    // .. as well. Dots further in are fine; the driver adds .png itself.
    if (name.empty() || name.size() > kLongestShotName || name[0] == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// Checks the arguments of one line, made anew for each. The words serve the commands with separate
// arguments, while type takes the untouched rest, whose blanks matter.
class LineParser {
public:
    LineParser(const std::string& verb, const std::string& rest) : verb_(verb), rest_(rest) {
        std::istringstream in(rest);
        for (std::string word; in >> word;) words_.push_back(word);
    }

    // Empty when the line is good.
    std::string Parse(BotCommand& command) {
        // The caller must have set command.kind. On an error some fields may already be filled, so
        // the command is to be dropped.
        switch (command.kind) {
        case Kind::kWait:
            if (!Count(1) || !ReadInt(words_[0], 0, kLongestWaitMs, command.x))
                return "wait takes the milliseconds to wait, 0 to " + std::to_string(kLongestWaitMs);
            return {};
        case Kind::kKey:
        case Kind::kHold:
        case Kind::kRelease:
            // Count comes first in these conditions, as words_[0] does not exist on a line without
            // arguments. The key code is stored and tested in one go, 0 meaning an unknown name.
            if (!Count(1) || (command.vk = BotKeyCode(words_[0])) == 0)
                return verb_ + " takes one key name: Return, Escape, Space, BackSpace, Up, Down, Left, Right, Tab, "
                               "Ctrl, F1-F12, PageUp, PageDown or a letter";
            return {};
        case Kind::kClick:
        case Kind::kRightClick:
        case Kind::kMove:
            if (!Count(2) || !ReadInt(words_[0], 0, kScreenWidth - 1, command.x) ||
                !ReadInt(words_[1], 0, kScreenHeight - 1, command.y))
                return verb_ + " takes X Y on the 800x600 screen";
            return {};
        case Kind::kWheel:
            if (!Count(1) || !ReadInt(words_[0], -kMostNotches, kMostNotches, command.x) || command.x == 0)
                return "wheel takes the notches to turn, -100 to 100 but not 0 (positive turns away from you)";
            return {};
        case Kind::kType: {
            if (rest_.empty()) return "type takes the text to type";
            // The conversion is only a test; the command keeps the text in UTF-8.
            if (!Utf8ToSjis(rest_)) return "type: the text is not UTF-8 the game's character set can hold";
            command.text = rest_;
            return {};
        }
        case Kind::kShot:
            if (!Count(1) || !IsShotName(words_[0]))
                return "shot takes one file name of letters, digits, '-', '_' and '.', not starting with '.'";
            command.text = words_[0];
            return {};
        case Kind::kClose:
            if (!Count(0)) return "close takes nothing";
            return {};
        }
        // Reached only by a kind without a case above; each kind in kVerbs has one.
        return "unknown command";
    }

private:
    bool Count(size_t n) const { return words_.size() == n; }

    std::string verb_;
    std::string rest_;
    std::vector<std::string> words_;
};

}  // namespace

std::optional<std::vector<BotCommand>> ParseBotScript(const std::string& text, BotScriptError& error) {
    std::vector<BotCommand> commands;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank lines and comments are counted too, so the numbers match what an editor shows.
        ++number;
        // Scripts with CRLF line ends would otherwise carry the \r into the last word or the typed
        // text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        // A verb without arguments has no blank after it; npos is then cut down to the line's
        // length.
        const size_t verbEnd = std::min(line.find_first_of(" \t", start), line.size());
        const std::string verb = line.substr(start, verbEnd - start);
        // The text of "type" is everything after one separating blank, kept as written.
        const std::string rest = verbEnd < line.size() ? line.substr(verbEnd + 1) : std::string();

        // Blank lines and comments were skipped above, so they may still follow close.
        if (!commands.empty() && commands.back().kind == Kind::kClose) {
            error = {number, "nothing can follow close: the player has ended there"};
            return std::nullopt;
        }
        BotCommand command;
        command.line = number;
        const Verb* found = nullptr;
        for (const Verb& v : kVerbs) {
            if (verb == v.name) found = &v;
        }
        if (!found) {
            error = {number, "unknown command \"" + verb + "\""};
            return std::nullopt;
        }
        command.kind = found->kind;
        const std::string problem = LineParser(verb, rest).Parse(command);
        if (!problem.empty()) {
            error = {number, problem};
            return std::nullopt;
        }
        // Only a line that passed its checks gets here, so the driver can use the arguments
        // without checking them again.
        commands.push_back(std::move(command));
    }
    // A text without commands gives an empty list, which is not an error.
    return commands;
}
