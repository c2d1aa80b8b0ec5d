#include "platform/zenity_box.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace platform {
namespace {

constexpr int kAnsweredOk = 0;
// Cancel, Escape or the window's close box.
constexpr int kAnsweredOther = 1;
constexpr char kToolkitBackend[] = "GDK_BACKEND=";

// The player's environment; a box that stays above an X11 window runs on X11 itself, since
// the toolkit would otherwise go to a Wayland session's own display, where the window's id
// means nothing.
std::vector<std::string> BoxEnvironment(bool onX11) {
    std::vector<std::string> words;
    for (char** entry = environ; *entry; ++entry)
        if (!onX11 || !std::string_view(*entry).starts_with(kToolkitBackend)) words.emplace_back(*entry);
    if (onX11) words.push_back(std::string(kToolkitBackend) + "x11");
    return words;
}

std::vector<char*> Pointers(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

std::optional<bool> ShowZenityBox(const std::string& text, const std::string& caption, bool withCancel,
                                  unsigned long owner) {
    // Options and values joined with '=', so that a text beginning with '-' stays a text.
    std::vector<std::string> words{"zenity", withCancel ? "--question" : "--error", "--no-markup", "--ok-label=OK",
                                   "--title=" + caption, "--text=" + text};
    if (withCancel) words.push_back("--cancel-label=キャンセル");
    if (owner != 0) {
        words.push_back("--attach=" + std::to_string(owner));
        words.push_back("--modal");
    }
    std::vector<char*> argv = Pointers(words);
    std::vector<std::string> environment = BoxEnvironment(owner != 0);
    std::vector<char*> envp = Pointers(environment);

    // What the toolkit says about itself is not the player's to print.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "zenity", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return std::nullopt;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return std::nullopt;
    if (!WIFEXITED(status)) return std::nullopt;
    if (WEXITSTATUS(status) == kAnsweredOk) return true;
    // Closing a box that has only OK is its OK.
    if (WEXITSTATUS(status) == kAnsweredOther) return !withCancel;
    return std::nullopt;
}

}  // namespace platform
