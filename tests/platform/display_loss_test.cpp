// A player whose display goes away, its X server or its window that another client
// destroyed, must end with one line: not hang in its teardown waiting for the server, nor
// dump the raw failed request. The window lives in a child process, which the test watches.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "platform/platform.h"
#include "platform/sdl/sdl_window.h"
#include "platform/testing/xvfb_server.h"
#include "tests/platform/x_screen.h"

#if defined(BROVEL_SANITIZED)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

enum class Loss { kServer, kWindow };

// In the child: the player's window on the SDL platform, which lives until the process's
// static teardown, and its events pumped as the frame loop does. Standard error goes to errFd.
[[noreturn]] void RunWindowUntilTheDisplayGoes(Loss loss, int readyFd, int errFd) {
#if defined(BROVEL_SANITIZED)
    // The child ends inside Xlib, holding what SDL and libdbus never free.
    __lsan_disable();
#endif
    dup2(errFd, STDERR_FILENO);
    platform::SetPlatform(nullptr);
    platform::Platform& sdl = platform::GetPlatform();
    platform::WindowParams params;
    params.width = 64;
    params.height = 48;
    auto window = sdl.GetPump().CreateWindow(params);
    auto* sdlWindow = dynamic_cast<platform::SdlWindow*>(window.get());
    const char ready = sdlWindow ? 'y' : 'n';
    (void)!write(readyFd, &ready, 1);
    if (!sdlWindow) _exit(3);
    if (loss == Loss::kWindow) platform_testing::XScreen().Destroy(sdlWindow->GetSdlWindow());
    platform::InputEvent event;
    for (;;) {
        sdl.GetWindowSystem().PollEvent(event);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

struct Ending {
    bool opened = false;
    bool ended = false;
    int status = 0;
    std::string err;
};

// Runs the window in a child on an X server of the test's own and takes the display away;
// nothing, with the reason in why, when no X server comes up.
std::optional<Ending> LoseTheDisplay(Loss loss, std::string& why) {
    auto server = platform::XvfbServer::Start(why);
    if (!server) return std::nullopt;
    Ending ending;
    int ready[2], err[2];
    if (pipe(ready) != 0 || pipe(err) != 0) return ending;
    const pid_t child = fork();
    if (child < 0) return ending;
    if (child == 0) RunWindowUntilTheDisplayGoes(loss, ready[1], err[1]);
    close(ready[1]);
    close(err[1]);
    // A window that never opens is a fault too: the wait for its answer is bounded as well.
    pollfd answered{ready[0], POLLIN, 0};
    char answer = 0;
    ending.opened = poll(&answered, 1, 30000) == 1 && read(ready[0], &answer, 1) == 1 && answer == 'y';
    close(ready[0]);
    if (loss == Loss::kServer) server.reset();

    pid_t ended = 0;
    // A hang is the fault; the bound is generous for a loaded machine.
    for (int i = 0; i < 600 && ended == 0; ++i) {
        ended = waitpid(child, &ending.status, WNOHANG);
        if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &ending.status, 0);
    }
    ending.ended = ended != 0;
    char buffer[4096];
    for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;) ending.err.append(buffer, size_t(n));
    close(err[0]);
    return ending;
}

TEST(DisplayLossTest, ThePlayerEndsWithOneLineWhenItsDisplayGoes) {
    const struct {
        Loss loss;
        const char* line;
    } cases[] = {{Loss::kServer, "The connection to the display was lost; the player stops.\n"},
                 {Loss::kWindow, "The player's window was closed from outside; the player stops.\n"}};
    for (const auto& c : cases) {
        std::string why;
        const std::optional<Ending> ending = LoseTheDisplay(c.loss, why);
        if (!ending) GTEST_SKIP() << why;
        ASSERT_TRUE(ending->opened) << c.line << ending->err;
        ASSERT_TRUE(ending->ended) << c.line << "the player did not end after its display went away";
        ASSERT_TRUE(WIFEXITED(ending->status)) << c.line << ending->err;
        EXPECT_EQ(WEXITSTATUS(ending->status), 1) << c.line;
        EXPECT_EQ(ending->err, c.line);
    }
}

}  // namespace
