// A player whose X server goes away must end, not hang in its teardown waiting for the
// server to answer. The window lives in a child process, which the test watches.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/platform.h"
#include "platform/testing/xvfb_server.h"

namespace {

[[noreturn]] void RunWindowUntilTheDisplayGoes(int readyFd) {
    // The platform the player runs on, which lives until the process's static teardown.
    platform::SetPlatform(nullptr);
    platform::Platform& sdl = platform::GetPlatform();
    platform::WindowParams params;
    params.width = 64;
    params.height = 48;
    auto window = sdl.GetPump().CreateWindow(params);
    const char ready = window ? 'y' : 'n';
    (void)!write(readyFd, &ready, 1);
    if (!window) _exit(3);
    platform::InputEvent event;
    for (;;) {
        sdl.GetWindowSystem().PollEvent(event);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST(DisplayLossTest, ThePlayerEndsWhenItsXServerGoes) {
    std::string why;
    auto server = platform::XvfbServer::Start(why);
    if (!server) GTEST_SKIP() << why;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) RunWindowUntilTheDisplayGoes(ready[1]);
    close(ready[1]);
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    close(ready[0]);
    ASSERT_EQ(answer, 'y');

    server.reset();
    int status = 0;
    pid_t ended = 0;
    // A hang is the fault; the bound is generous for a loaded machine.
    for (int i = 0; i < 600 && ended == 0; ++i) {
        ended = waitpid(child, &status, WNOHANG);
        if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the player did not end after its display went away";
    }
    EXPECT_TRUE(WIFEXITED(status));
}

}  // namespace
