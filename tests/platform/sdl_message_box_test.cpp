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
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "platform/testing/temp_folder.h"
#include "platform/testing/tool_run.h"
#include "platform/testing/xvfb_server.h"
#include "platform/window_messages.h"
#include "tests/platform/scoped_env.h"
#include "tests/platform/x_screen.h"

#if defined(BROVEL_SANITIZED)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

constexpr char kCaption[] = "brovel box test";
constexpr char kText[] = "the settings cannot be used";
constexpr char kGameCaption[] = "brovel box owner test";

// Debian's package puts it here.
constexpr char kXdotool[] = "/usr/bin/xdotool";

// What the server shows comes a little later; a generous bound for a loaded machine.
constexpr int kServerSteps = 600;
constexpr std::chrono::milliseconds kServerStep{50};

// Polls until found gives a non-empty answer; empty when the bound passes first.
template <typename T>
T WaitForServer(const std::function<T()>& found) {
    T seen{};
    for (int i = 0; i < kServerSteps && seen == T{}; ++i) {
        seen = found();
        if (seen == T{}) std::this_thread::sleep_for(kServerStep);
    }
    return seen;
}

// The X id of the first window that xdotool's search finds, as xdotool writes it; empty
// when none.
std::string FirstFound(const std::vector<std::string>& search) {
    std::vector<std::string> args{"search"};
    args.insert(args.end(), search.begin(), search.end());
    const platform::ToolRun found = platform::RunTool(kXdotool, args);
    return found.status == 0 ? found.out.substr(0, found.out.find('\n')) : std::string();
}

// Of that caption; empty when none shows.
std::string WindowNamed(const char* caption) { return FirstFound({"--name", caption}); }

std::string WaitForWindowNamed(const char* caption) {
    return WaitForServer<std::string>([caption] { return WindowNamed(caption); });
}

platform::WindowParams GameWindow() {
    platform::WindowParams params;
    params.caption = kGameCaption;
    params.width = 320;
    params.height = 240;
    return params;
}

// A stand-in zenity, first on PATH while it lives, that runs the script it is given.
class StandInZenity {
public:
    explicit StandInZenity(const std::string& script)
        : path_("PATH", folder_.Path() + ":" + std::getenv("PATH")) {
        const std::string zenity = folder_.Path("zenity");
        std::ofstream(zenity) << "#!/bin/sh\n" << script;
        std::filesystem::permissions(zenity, std::filesystem::perms::owner_all);
        runs_ = platform::RunTool(zenity, {}).status == 0;
    }
    bool Runs() const { return runs_; }

private:
    platform::TempFolder folder_{"brovel-zenity"};
    ScopedEnv path_;
    bool runs_ = false;
};

// A box shown by a child process, since the box holds its caller until it is answered
// from here. The child's group writes its standard error to the test.
class BoxInChild {
public:
    // The child shows its box through a platform of its own, and ends with its answer.
    explicit BoxInChild(const std::function<bool(platform::Platform&)>& show) {
        int err[2];
        if (pipe(err) != 0) return;
        child_ = fork();
        if (child_ < 0) {
            close(err[0]);
            close(err[1]);
            return;
        }
        if (child_ == 0) {
            // A group of its own: the box may run in a process that the library forks, and
            // all of them go when the test ends them.
            setpgid(0, 0);
            dup2(err[1], STDERR_FILENO);
            close(err[0]);
            std::unique_ptr<platform::Platform> sdl = platform::CreateSdlPlatform();
            const bool ok = show(*sdl);
            // Straight out: the child shares the test program's static state.
            _exit(ok ? 0 : 2);
        }
        // Also from here, so that the group exists before the test may end it.
        setpgid(child_, child_);
        close(err[1]);
        err_ = err[0];
    }
    // A test that stops half-way leaves no box behind.
    ~BoxInChild() {
        if (Started() && !HasEnded()) Kill();
        if (err_ >= 0) close(err_);
    }
    BoxInChild(const BoxInChild&) = delete;
    BoxInChild& operator=(const BoxInChild&) = delete;

    bool Started() const { return child_ > 0; }
    // The child has ended by itself.
    bool HasEnded() {
        if (!ended_) ended_ = waitpid(child_, &status_, WNOHANG) == child_;
        return ended_;
    }

    struct Ending {
        bool answered = false;  // the child ended by itself
        bool ok = false;        // ... with OK
        std::string err;        // what its group wrote to standard error
    };
    // Waits a while for the child to end, and ends its group when it does not.
    Ending End() {
        Ending ending;
        for (int i = 0; i < 200 && !HasEnded(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ending.answered = HasEnded();
        if (!ending.answered) Kill();
        ending.ok = ending.answered && WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
        // What the group wrote, until the last of it has gone; a process of it that stays is
        // ended rather than waited for.
        char buffer[512];
        for (;;) {
            pollfd readable{err_, POLLIN, 0};
            if (poll(&readable, 1, 10000) <= 0) {
                kill(-child_, SIGKILL);
                ADD_FAILURE() << "a process of the box never ended";
                break;
            }
            const ssize_t n = read(err_, buffer, sizeof buffer);
            if (n <= 0) break;
            ending.err.append(buffer, size_t(n));
        }
        return ending;
    }

private:
    void Kill() {
        kill(-child_, SIGKILL);
        waitpid(child_, &status_, 0);
        ended_ = true;
    }

    pid_t child_ = -1;
    int err_ = -1;
    bool ended_ = false;
    int status_ = 0;
};

TEST(SdlMessageBoxTest, ABoxComesUpOnTheDisplayAndReturnAnswersIt) {
    std::string why;
    auto server = platform::XvfbServer::Start(why);
    if (!server) GTEST_SKIP() << why;
    if (platform::RunTool(kXdotool, {"version"}).status != 0) GTEST_SKIP() << "xdotool is not installed";

    BoxInChild box([](platform::Platform& sdl) {
        return sdl.GetMessageBoxSink().Show(kText, kCaption, platform::MessageBoxButtons::kOk);
    });
    ASSERT_TRUE(box.Started());
    // The box's window, by its caption.
    const bool shown = !WaitForWindowNamed(kCaption).empty();
    if (shown) {
        EXPECT_EQ(platform::RunTool(kXdotool, {"key", "Return"}).status, 0);
    }
    const BoxInChild::Ending ending = box.End();

    EXPECT_TRUE(shown) << "no box came up on " << server->GetDisplay();
    EXPECT_TRUE(ending.answered) << "Return did not answer the box";
    EXPECT_TRUE(ending.ok);
    EXPECT_EQ(ending.err, std::string("[") + kCaption + "] " + kText + "\n") << "the box's line on standard error";
}

// Without zenity, SDL's own box belongs to the game's window all the same.
TEST(SdlMessageBoxTest, SdlsOwnBoxBelongsToTheGamesWindow) {
    std::string why;
    auto server = platform::XvfbServer::Start(why);
    if (!server) GTEST_SKIP() << why;
    if (platform::RunTool(kXdotool, {"version"}).status != 0) GTEST_SKIP() << "xdotool is not installed";
    platform_testing::XScreen screen;
    ASSERT_TRUE(screen.IsReady());
    const platform::TempFolder noPrograms("brovel-no-zenity");
    ScopedEnv path("PATH", noPrograms.Path());

    BoxInChild box([](platform::Platform& sdl) {
        const std::unique_ptr<platform::Window> window = sdl.GetPump().CreateWindow(GameWindow());
        return window && sdl.GetMessageBoxSink().Show(kText, kCaption, platform::MessageBoxButtons::kOk);
    });
    ASSERT_TRUE(box.Started());
    // Until the box shows, or the child has ended without one.
    std::string game;
    unsigned long owned = 0;
    WaitForServer<bool>([&] {
        if (game.empty()) game = WindowNamed(kGameCaption);
        if (!game.empty()) owned = screen.FindOwnedBy(std::stoul(game));
        return owned != 0 || box.HasEnded();
    });
    if (owned != 0) {
        // Without a window manager nothing gives the box the keyboard.
        EXPECT_EQ(platform::RunTool(kXdotool, {"windowfocus", "--sync", std::to_string(owned)}).status, 0);
        EXPECT_EQ(platform::RunTool(kXdotool, {"key", "Return"}).status, 0);
    }
    const BoxInChild::Ending ending = box.End();

    // Answered on standard error alone.
    if (owned == 0 && ending.answered && ending.ok) GTEST_SKIP() << "SDL's box needs core fonts the server lacks";
    ASSERT_FALSE(game.empty()) << "the game's window never came up";
    EXPECT_NE(owned, 0u) << "no box of the game's window came up";
    EXPECT_TRUE(ending.answered && ending.ok) << "Return did not answer the box";
}

// In full screen, or where the window manager keeps the game on top, a free box can open
// behind the game, which then looks frozen: zenity is told the game's window to stay above
// while that window shows, on that window's X11 display, and nothing before it exists,
// while it is hidden or minimised, or after it has gone.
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
    // It records what it is told.
    const platform::TempFolder records("brovel-zenity-told");
    const std::string told = records.Path("arguments");
    StandInZenity zenity("printf '%s\\n' \"$@\" \"GDK_BACKEND=$GDK_BACKEND\" > '" + told + "'\n");
    ASSERT_TRUE(zenity.Runs()) << "the stand-in zenity does not run";
    // As in a Wayland session, whose toolkit would draw the box away from the X11 window.
    ScopedEnv backend("GDK_BACKEND", "wayland");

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
    std::unique_ptr<platform::Window> window = sdl->GetPump().CreateWindow(GameWindow());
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
    window->Show(true);
    // Minimised as a window manager does it: the window asks, and the manager unmaps it.
    window->Minimize();
    ASSERT_EQ(platform::RunTool(kXdotool, {"windowunmap", "--sync", id}).status, 0);
    ASSERT_TRUE(WaitForServer<bool>([&] {
        platform::InputEvent event;
        while (sdl->GetWindowSystem().PollEvent(event)) {
        }
        return window->IsMinimized();
    })) << "the window was never minimised";
    EXPECT_EQ(showBox(), "") << "while the window is minimised";
    window.reset();
    EXPECT_EQ(showBox(), "") << "after the window has gone";
}

// A box takes the focus from the game's window, and the window manager hands it back once
// the box has gone, at once or a moment later. The box is the game's own, so the game
// hears of no loss of the focus (in full screen it would switch to a window); when the
// focus went to another program instead, the loss is real, and so is any change the game
// had not yet heard of when the box came. Without a window manager the stand-in box moves
// the focus.
TEST(SdlMessageBoxTest, TheFocusABoxBorrowsIsNoLossOfTheGamesFocus) {
    std::string why;
    auto server = platform::XvfbServer::Start(why);
    if (!server) GTEST_SKIP() << why;
    if (platform::RunTool(kXdotool, {"version"}).status != 0) GTEST_SKIP() << "xdotool is not installed";
#if defined(BROVEL_SANITIZED)
    __lsan::ScopedDisabler keptByLibdbus;  // as above
#endif
    // It gives the focus to the screen's root window, and back to its owner when asked:
    // before it ends, or that many seconds after, as a window manager may; each step
    // bounded.
    const std::string focus = std::string("timeout 10 ") + kXdotool + " windowfocus --sync ";
    StandInZenity zenity("for word; do case \"$word\" in --attach=*) owner=\"${word#--attach=}\";; esac; done\n" +
                         focus + "\"$(" + kXdotool + " search --maxdepth 0 '')\"\n" +
                         "case \"$BOX_GIVES_FOCUS_BACK\" in\n"
                         "'') ;;\n"
                         "at-once) " + focus + "\"$owner\" ;;\n"
                         "*) (sleep \"$BOX_GIVES_FOCUS_BACK\"; " + focus +
                         "\"$owner\") </dev/null >/dev/null 2>&1 & ;;\n"
                         "esac\n");
    ASSERT_TRUE(zenity.Runs()) << "the stand-in zenity does not run";

    std::unique_ptr<platform::Platform> sdl = platform::CreateSdlPlatform();
    platform::MessagePump& pump = sdl->GetPump();
    std::unique_ptr<platform::Window> window = pump.CreateWindow(GameWindow());
    ASSERT_NE(window, nullptr);
    // The focus changes the game heard of: + gained, - lost.
    std::string heard;
    window->SetHandler([&](const platform::Message& m) {
        if (m.message == win::WM_ACTIVATEAPP) heard += m.wParam ? '+' : '-';
        return platform::LResult(0);
    });
    auto dispatch = [&] {
        platform::Message m;
        while (pump.Peek(m)) pump.Dispatch(m);
    };
    const std::string id = WaitForWindowNamed(kGameCaption);
    ASSERT_FALSE(id.empty());
    // Another window to give the focus to.
    const std::string root = FirstFound({"--maxdepth", "0", ""});
    ASSERT_FALSE(root.empty());

    struct Case {
        const char* what;
        // Moved away and back just before the box, unheard by the game so far.
        bool focusMovedBefore;
        // How the box gives the focus back: never (empty), "at-once", or in seconds after
        // it has gone.
        const char* givesBack;
        const char* heard;
    };
    for (const Case& c : {
             Case{"the focus comes back", false, "at-once", ""},
             Case{"the focus goes elsewhere", false, "", "-"},
             Case{"the focus comes back a moment after the box has gone", false, "0.2", ""},
             Case{"a loss and a gain not yet heard when the box came", true, "at-once", "-+"},
         }) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(platform::RunTool(kXdotool, {"windowfocus", "--sync", id}).status, 0);
        ASSERT_TRUE(WaitForServer<bool>([&] {
            dispatch();
            return pump.GetForegroundWindow() == window.get();
        })) << "the game's window never had the focus";
        heard.clear();
        if (c.focusMovedBefore) {
            ASSERT_EQ(platform::RunTool(kXdotool, {"windowfocus", "--sync", root}).status, 0);
            ASSERT_EQ(platform::RunTool(kXdotool, {"windowfocus", "--sync", id}).status, 0);
        }
        ScopedEnv back("BOX_GIVES_FOCUS_BACK", *c.givesBack ? std::optional<std::string>(c.givesBack) : std::nullopt);
        EXPECT_TRUE(sdl->GetMessageBoxSink().Show(kText, kCaption, platform::MessageBoxButtons::kOk));
        // What the server reported during the box is all there by now; a little more for
        // a late report.
        for (int i = 0; i < 20; ++i) {
            dispatch();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(heard, c.heard);
    }
}

}  // namespace
