#include "platform/testing/openbox.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace platform {
namespace {

// Up to ten seconds for it to come up, looked at this often.
constexpr int kStartSteps = 200;
constexpr std::chrono::milliseconds kStartStep{50};

void StopAndReap(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

}  // namespace

std::unique_ptr<Openbox> Openbox::Start(std::string& why) {
    auto home = std::make_unique<TempFolder>("brovel-openbox");
    std::vector<std::string> variables{"XDG_CONFIG_HOME=" + home->Path("config"),
                                       "XDG_CACHE_HOME=" + home->Path("cache")};
    for (char** v = environ; *v; ++v) {
        const std::string_view variable(*v);
        if (!variable.starts_with("XDG_CONFIG_HOME=") && !variable.starts_with("XDG_CACHE_HOME="))
            variables.emplace_back(variable);
    }
    std::vector<char*> envp;
    for (std::string& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    // It runs the startup command once it manages windows: one mapped while it starts up
    // may never be managed.
    const std::string ready = home->Path("ready");
    std::vector<std::string> args = {"openbox", "--sm-disable", "--startup", "touch " + ready};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Its complaints (a missing menu file) stay out of the test's output.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "openbox", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        why = "openbox is not installed";
        return nullptr;
    }
    for (int i = 0; i < kStartSteps && !std::filesystem::exists(ready); ++i) std::this_thread::sleep_for(kStartStep);
    if (!std::filesystem::exists(ready)) {
        StopAndReap(pid);
        why = "openbox did not start";
        return nullptr;
    }
    return std::unique_ptr<Openbox>(new Openbox(pid, std::move(home)));
}

Openbox::Openbox(pid_t pid, std::unique_ptr<TempFolder> home) : pid_(pid), home_(std::move(home)) {}

Openbox::~Openbox() { StopAndReap(pid_); }

}  // namespace platform
