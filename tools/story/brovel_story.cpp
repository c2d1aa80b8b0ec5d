// brovel-story: plays a story without a screen, for authors and tests.
//   brovel-story DIR [--choose N,N,...] [--save-at N FILE] [--load FILE] [--global FILE]
// DIR is the scenario folder (or archive). Menus are answered from the --choose list in
// order, N being the N-th item shown, counted from 1; the first item once the list runs
// out. Exit status: 0 played, 1 the story cannot start, or a save or the global save
// could not be read or written, 2 bad usage (also a choice that names no item that can
// be taken).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/sjis.h"
#include "scenario/command_line.h"
#include "scenario/plain_number.h"
#include "tools/common/load_secure_module.h"
#include "tools/story/story_check.h"
#include "tools/story/story_runner.h"

namespace {

constexpr char kUsage[] =
    "usage: brovel-story DIR [--choose N,N,...] [--save-at N FILE] [--load FILE] [--global FILE]\n"
    "       brovel-story --help\n"
    "DIR is the story's scenario folder, or an archive of it.\n"
    "  --choose N,N,...  answer the menus in order with the N-th item shown (from 1); the\n"
    "                    first item that can be taken once the list runs out\n"
    "  --save-at N FILE  save the game to FILE while the N-th printed page (from 1) is shown,\n"
    "                    as a numbered slot would, then play on to the end; the save holds\n"
    "                    the page where that page's line began\n"
    "  --load FILE       start from the save FILE instead of the start label\n"
    "  --global FILE     keep the read marks and global flags in FILE (the previous good file\n"
    "                    as FILE.bak): loaded before the run when it exists, written after it\n"
    "brovel-story DIR --check\n"
    "  checks every sheet and table of the story into debug.txt beside DIR and prints its\n"
    "  path; status 0 when the story has no error, 1 when it has\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

bool IsNumber(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Item numbers from 1; a number that does not fit in an int is no item number. False,
// reported, for a list that holds anything else.
bool ParseChoices(const char* text, std::vector<int32_t>& out) {
    for (const std::string& piece : SplitList(text)) {
        if (!IsNumber(piece) || piece.size() > 10 || std::stoll(piece) > INT32_MAX) {
            std::fprintf(stderr, "brovel-story: --choose: \"%s\" is not an item number from 1\n", piece.c_str());
            return false;
        }
        out.push_back(PlainNumber(piece.c_str()));
    }
    if (out.empty()) std::fputs("brovel-story: --choose: the list of item numbers is empty\n", stderr);
    return !out.empty();
}

// The runner changes the current folder to the story's parent: the path is made absolute
// first. The player takes Shift-JIS paths with '\' as a separator, so a name that has no
// Shift-JIS form or holds a '\' cannot be handed on.
std::optional<StoryFile> ResolveFile(const char* argument) {
    if (std::strchr(argument, '\\')) return std::nullopt;
    std::error_code error;
    const std::string absolute = std::filesystem::absolute(argument, error).lexically_normal().string();
    if (error) return std::nullopt;
    std::optional<std::string> path = Utf8ToSjis(absolute);
    if (!path) return std::nullopt;
    return StoryFile{std::move(*path), argument};
}

struct Options {
    std::string folder;
    std::vector<int32_t> choices;
    int32_t saveAtPage = 0;
    const char* saveAt = nullptr;
    const char* load = nullptr;
    const char* global = nullptr;
    bool reported = false;  // a bad argument was reported in a line of its own
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        // An option's file name must be there and not be empty.
        const bool last = i + 1 >= argc || !*argv[i + 1];
        if (std::strcmp(argv[i], "--choose") == 0) {
            if (last) return false;
            options.reported = !ParseChoices(argv[++i], options.choices);
            if (options.reported) return false;
        } else if (std::strcmp(argv[i], "--save-at") == 0) {
            if (i + 2 >= argc || !*argv[i + 2] || !IsNumber(argv[i + 1]) || std::strlen(argv[i + 1]) > 9) return false;
            options.saveAtPage = PlainNumber(argv[++i]);
            options.saveAt = argv[++i];
            if (options.saveAtPage < 1) return false;
        } else if (std::strcmp(argv[i], "--load") == 0) {
            if (last) return false;
            options.load = argv[++i];
        } else if (std::strcmp(argv[i], "--global") == 0) {
            if (last) return false;
            options.global = argv[++i];
        } else if (options.folder.empty() && argv[i][0] != '-') {
            options.folder = argv[i];
        } else {
            return false;
        }
    }
    return !options.folder.empty();
}

// The named file, or a one-line report and nothing.
std::optional<StoryFile> FileOption(const char* argument) {
    std::optional<StoryFile> file = ResolveFile(argument);
    if (!file) std::fprintf(stderr, "brovel-story: %s: the player cannot use this file name\n", argument);
    return file;
}

int Play(const Options& options) {
    std::optional<StoryFile> saveAt, load, global;
    for (const auto& [argument, file] : {std::pair{options.saveAt, &saveAt}, std::pair{options.load, &load},
                                         std::pair{options.global, &global}})
        if (argument && !(*file = FileOption(argument))) return 1;

    StoryRunner runner(stdout, stderr);
    // An archive's contents (the game's archives beside the story's too) and a save's state
    // pass through the data transforms.
    std::error_code error;
    const bool archive = std::filesystem::is_regular_file(options.folder, error);
    if (!LoadSecureModule() && (archive || saveAt || load)) {
        std::fputs("brovel-story: cannot load the data transform module secure.dll\n", stderr);
        return 1;
    }
    if (global) runner.SetGlobalSave(std::move(*global));
    if (!runner.Load(options.folder)) return 1;
    runner.SetChoices(options.choices);
    if (saveAt) runner.SaveAtPage(options.saveAtPage, std::move(*saveAt));
    const bool played = load ? runner.RunFromSave(*load) : runner.Run();
    if (runner.ChoiceRefused()) return 2;
    return played ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (const std::optional<int> checked = RunStoryCheck(argc, argv)) return *checked;
    Options options;
    if (!ParseOptions(argc, argv, options)) return options.reported ? 2 : Usage();
    return Play(options);
}
