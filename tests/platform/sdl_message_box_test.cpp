// A message box on a display: a player who started the game from a file manager has no
// terminal, so the box itself must come up on the screen, and answering it with Return
// must go on. The box lives in a child process, which the test watches from the server.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/platform.h"
#include "platform/testing/tool_run.h"
#include "platform/testing/xvfb_server.h"
#include "tests/platform/scoped_env.h"

#if defined(BROVEL_SANITIZED)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

constexpr char kCaption[] = "brovel box test";
constexpr char kText[] = "the settings cannot be used";

// Debian's package puts it here.
constexpr char kXdotool[] = "/usr/bin/xdotool";

TEST(SdlMessageBoxTest, ABoxComesUpOnTheDisplayAndReturnAnswersIt) {
    std::string why;
    auto server = platform::XvfbServer::Start(why);
    if (!server) GTEST_SKIP() << why;
    if (platform::RunTool(kXdotool, {"version"}).status != 0) GTEST_SKIP() << "xdotool is not installed";

    int err[2];
    ASSERT_EQ(pipe(err), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A group of its own: the box may run in a process that the library forks, and all
        // of them go when the test ends them.
        setpgid(0, 0);
        dup2(err[1], STDERR_FILENO);
        close(err[0]);
        std::unique_ptr<platform::Platform> sdl = platform::CreateSdlPlatform();
        const bool ok = sdl->GetMessageBoxSink().Show(kText, kCaption, platform::MessageBoxButtons::kOk);
        // Straight out: the child shares the test program's static state.
        _exit(ok ? 0 : 2);
    }
    // Also from here, so that the group exists before the test may end it.
    setpgid(child, child);
    close(err[1]);

    // The box's window, by its caption; a generous bound for a loaded machine.
    bool shown = false;
    for (int i = 0; i < 600 && !shown; ++i) {
        const platform::ToolRun found = platform::RunTool(kXdotool, {"search", "--name", kCaption});
        shown = found.status == 0 && !found.out.empty();
        if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (shown) {
        EXPECT_EQ(platform::RunTool(kXdotool, {"key", "Return"}).status, 0);
    }

    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 200 && ended == 0; ++i) {
        ended = waitpid(child, &status, WNOHANG);
        if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (ended == 0) {
        kill(-child, SIGKILL);
        waitpid(child, &status, 0);
    }
    // What the group wrote, until the last of it has gone; a process of it that stays is
    // ended rather than waited for.
    std::string text;
    char buffer[512];
    for (;;) {
        pollfd readable{err[0], POLLIN, 0};
        if (poll(&readable, 1, 10000) <= 0) {
            kill(-child, SIGKILL);
            ADD_FAILURE() << "a process of the box never ended";
            break;
        }
        const ssize_t n = read(err[0], buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, size_t(n));
    }
    close(err[0]);

    EXPECT_TRUE(shown) << "no box came up on " << server->GetDisplay();
    EXPECT_NE(ended, 0) << "Return did not answer the box";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(text, std::string("[") + kCaption + "] " + kText + "\n") << "the box's line on standard error";
}

// In full screen, or where the window manager keeps the game on top, a free box can open
// behind the game, which then looks frozen: zenity is told the game's window to stay above
// while that window shows, on that window's X11 display, and nothing before it exists or
// after it has gone. A stand-in zenity, first on PATH, records what it is told.
TEST(SdlMessageBoxTest, ZenityIsToldToStayAboveTheGamesWindowWhileItShows) {
    std::string why;
    auto server = platform::XvfbServer::Start(why);
    if (!server) GTEST_SKIP() << why;
    if (platform::RunTool(kXdotool, {"version"}).status != 0) GTEST_SKIP() << "xdotool is not installed";
#if defined(BROVEL_SANITIZED)
    // On X11, SDL's input-method support starts libdbus, whose allocations stay until the
    // process ends: not ours to free.
    __lsan::ScopedDisabler keptByLibdbus;
#endif
    const std::filesystem::path folder = std::filesystem::current_path();
    const std::filesystem::path told = folder / "zenity-arguments";
    std::ofstream(folder / "zenity") << "#!/bin/sh\nprintf '%s\\n' \"$@\" \"GDK_BACKEND=$GDK_BACKEND\" > '"
                                     << told.string() << "'\n";
    std::filesystem::permissions(folder / "zenity", std::filesystem::perms::owner_all);
    ScopedEnv path("PATH", folder.string() + ":" + std::getenv("PATH"));
    // As in a Wayland session, whose toolkit would draw the box away from the X11 window.
    ScopedEnv backend("GDK_BACKEND", "wayland");
    ASSERT_EQ(platform::RunTool((folder / "zenity").string(), {}).status, 0) << "the stand-in zenity does not run";

    std::unique_ptr<platform::Platform> sdl = platform::CreateSdlPlatform();
    // What zenity was told of a window to stay above, in the words it was given.
    auto showBox = [&] {
        std::filesystem::remove(told);
        EXPECT_TRUE(sdl->GetMessageBoxSink().Show(kText, kCaption, platform::MessageBoxButtons::kOk));
        std::ifstream lines(told);
        if (!lines) ADD_FAILURE() << "zenity was not started";
        std::string got;
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("--attach") || line == "--modal" || line == "GDK_BACKEND=x11")
                got += (got.empty() ? "" : " ") + line;
        return got;
    };

    EXPECT_EQ(showBox(), "") << "before the window exists";
    constexpr char kGameCaption[] = "brovel box owner test";
    platform::WindowParams params;
    params.caption = kGameCaption;
    params.width = 320;
    params.height = 240;
    std::unique_ptr<platform::Window> window = sdl->GetPump().CreateWindow(params);
    ASSERT_NE(window, nullptr);
    // The id the server knows the game's window by, found by its caption.
    const platform::ToolRun found = platform::RunTool(kXdotool, {"search", "--name", kGameCaption});
    ASSERT_EQ(found.status, 0);
    const std::string id = found.out.substr(0, found.out.find('\n'));
    ASSERT_EQ(found.out, id + "\n") << "one window of that caption";
    // On the game's X11 display, also where a Wayland session would draw the box elsewhere.
    EXPECT_EQ(showBox(), "--attach=" + id + " --modal GDK_BACKEND=x11") << "while the window shows";
    window->Show(false);
    EXPECT_EQ(showBox(), "") << "while the window is hidden";
    window.reset();
    EXPECT_EQ(showBox(), "") << "after the window has gone";
}

}  // namespace
