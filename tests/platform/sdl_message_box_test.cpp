// A message box on a display: a player who started the game from a file manager has no
// terminal, so the box itself must come up on the screen, and answering it with Return
// must go on. The box lives in a child process, which the test watches from the server.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "platform/testing/xvfb_server.h"

extern char** environ;

namespace {

constexpr char kCaption[] = "brovel box test";
constexpr char kText[] = "the settings cannot be used";

// xdotool's exit status, with what it printed; -1 when it cannot be run.
int RunXdotool(std::vector<std::string> args, std::string* out = nullptr) {
    args.insert(args.begin(), "xdotool");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "xdotool", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; spawned == 0 && (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    close(fds[0]);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    if (out) *out = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SdlMessageBoxTest, ABoxComesUpOnTheDisplayAndReturnAnswersIt) {
    std::string why;
    auto server = platform::XvfbServer::Start(why);
    if (!server) GTEST_SKIP() << why;
    if (RunXdotool({"version"}) != 0) GTEST_SKIP() << "xdotool is not installed";

    int err[2];
    ASSERT_EQ(pipe(err), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(err[1], STDERR_FILENO);
        close(err[0]);
        std::unique_ptr<platform::Platform> sdl = platform::CreateSdlPlatform();
        const bool ok = sdl->GetMessageBoxSink().Show(kText, kCaption, platform::MessageBoxButtons::kOk);
        // Straight out: the child shares the test program's static state.
        _exit(ok ? 0 : 2);
    }
    close(err[1]);

    // The box's window, by its caption; a generous bound for a loaded machine.
    bool shown = false;
    for (int i = 0; i < 200 && !shown; ++i) {
        std::string found;
        shown = RunXdotool({"search", "--name", kCaption}, &found) == 0 && !found.empty();
        if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (shown) {
        EXPECT_EQ(RunXdotool({"key", "Return"}), 0);
    }

    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 200 && ended == 0; ++i) {
        ended = waitpid(child, &status, WNOHANG);
        if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    close(err[0]);

    EXPECT_TRUE(shown) << "no box came up on " << server->GetDisplay();
    EXPECT_NE(ended, 0) << "Return did not answer the box";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(text, std::string("[") + kCaption + "] " + kText + "\n") << "the box's line on standard error";
}

}  // namespace
