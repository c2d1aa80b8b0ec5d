// brovel-story: plays a story without a screen, for authors and tests.
//   brovel-story DIR [--choose N,N,...]
// DIR is the scenario folder (or archive). Menus are answered from the --choose list in
// order, N being the N-th item shown, counted from 1; the first item once the list runs
// out. Exit status: 0 played, 1 the scenario could not be loaded, 2 bad usage.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "scenario/plain_number.h"
#include "scenario/command_line.h"
#include "tools/story/story_runner.h"

namespace {

int Usage() {
    std::fputs("usage: brovel-story DIR [--choose N,N,...]\n", stderr);
    return 2;
}

bool ParseChoices(const char* text, std::vector<int32_t>& out) {
    for (const std::string& piece : SplitList(text)) {
        if (piece.empty() || piece.find_first_not_of("0123456789") != std::string::npos) return false;
        out.push_back(PlainNumber(piece.c_str()));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder;
    std::vector<int32_t> choices;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--choose") == 0) {
            if (++i >= argc || !ParseChoices(argv[i], choices)) return Usage();
        } else if (folder.empty() && argv[i][0] != '-') {
            folder = argv[i];
        } else {
            return Usage();
        }
    }
    if (folder.empty()) return Usage();

    StoryRunner runner(stdout, stderr);
    if (!runner.Load(folder)) return 1;
    runner.SetChoices(std::move(choices));
    runner.Run();
    return 0;
}
