#include "platform/testing/xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace platform {
namespace {

constexpr int kStartTimeoutMs = 10000;

// Reads what Xvfb writes to the pipe: the display number and a line feed.
std::string ReadDisplayNumber(int fd) {
    std::string text;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, kStartTimeoutMs) <= 0) return {};
        char c = 0;
        if (read(fd, &c, 1) != 1) return {};
        if (c == '\n') return text;
        if (c < '0' || c > '9') return {};
        text += c;
    }
}

void StopAndReap(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

}  // namespace

std::unique_ptr<XvfbServer> XvfbServer::Start(std::string& why) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        why = "no pipe for Xvfb";
        return nullptr;
    }
    // The write end is handed to the server as a plain descriptor number of its own.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    constexpr int kChildFd = 3;
    posix_spawn_file_actions_adddup2(&actions, fds[1], kChildFd);
    // A server left behind by a test that was ended must not hold the test runner's output
    // open, where the runner would wait for it for ever.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string fdText = std::to_string(kChildFd);
    std::vector<std::string> args = {"Xvfb", "-displayfd", fdText, "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        why = "Xvfb is not installed";
        return nullptr;
    }
    const std::string number = ReadDisplayNumber(fds[0]);
    close(fds[0]);
    if (number.empty()) {
        StopAndReap(pid);
        why = "Xvfb did not start";
        return nullptr;
    }
    return std::unique_ptr<XvfbServer>(new XvfbServer(pid, ":" + number));
}

XvfbServer::XvfbServer(pid_t pid, std::string display) : pid_(pid), display_(std::move(display)) {
    const char* oldDisplay = std::getenv("DISPLAY");
    const char* oldDriver = std::getenv("SDL_VIDEODRIVER");
    hadDisplay_ = oldDisplay != nullptr;
    hadDriver_ = oldDriver != nullptr;
    if (oldDisplay) oldDisplay_ = oldDisplay;
    if (oldDriver) oldDriver_ = oldDriver;
    setenv("DISPLAY", display_.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
}

XvfbServer::~XvfbServer() {
    if (hadDisplay_) setenv("DISPLAY", oldDisplay_.c_str(), 1);
    else unsetenv("DISPLAY");
    if (hadDriver_) setenv("SDL_VIDEODRIVER", oldDriver_.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
    StopAndReap(pid_);
}

}  // namespace platform
