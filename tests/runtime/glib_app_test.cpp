/*
 * Runs the application's whole life on a scripted platform whose clock moves only when the program
 * waits or a test advances it. A test hands AppHarness::Run a function that serves as the body of
 * the main loop and calls Step for each frame, while input and window events are queued with a
 * time. A step that ends the program does not return to that function, so results are stored in
 * variables outside it and checked once Run is back. Settings and startup information have to be
 * given before Run. The later tests cover the configuration file, from reading and saving it to
 * the messages shown when it cannot be used.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "foundation/config_info.h"
#include "foundation/sjis.h"
#include "platform/testing/temp_folder.h"
#include "platform/virtual_keys.h"
#include "platform/window_messages.h"
#include "runtime/frame_waits.h"
#include "runtime/testing/app_harness.h"
#include "tests/support/frame_limit.h"

using brovel_test::StepUntil;
using runtime_testing::AppHarness;
using runtime_testing::ScriptedApp;

namespace {

// Each test gets a harness of its own, so its clock, windows and message boxes start fresh.
class AppTest : public ::testing::Test {
protected:
    AppHarness h;
};

TEST_F(AppTest, RunRegistersTheAppAndQuitEndsMainButStillExits) {
    bool afterLoop = false;
    h.Run([&](ScriptedApp& app) {
        EXPECT_EQ(GetCurrentApp(), &app);
        EXPECT_TRUE(app.IsRunning());
        EXPECT_NE(app.GetWindow(), nullptr);
        // Quit only asks for the end. The Step after it does not come back, which is why afterLoop
        // must stay false.
        app.Quit(0);
        app.Step();
        afterLoop = true;
    });
    EXPECT_FALSE(afterLoop);
    EXPECT_FALSE(h.app->IsRunning());
    EXPECT_EQ(GetCurrentApp(), nullptr);
    // Exit removed the registrations.
    ref_ptr<IUnknown> window;
    EXPECT_TRUE(GFailed(GetInterfaceMng()->GetInstance(kInstanceWindow, window.PrepareOutPtr())));
}

// A run whose Init or Main fails: Main only after a good Init, Exit always, the failure
// as Run's result.
TEST(AppRunTest, AFailedInitSkipsMainAndRunAnswersTheFailure) {
    // Replaces all three stages with fixed results and counts the calls, so that what is tested is
    // the order and the choice of result in Run itself, without a window or a display.
    struct Probe : GLibAppBase {
        [[nodiscard]] GResult Init() override { return init; }
        [[nodiscard]] GResult Main() override {
            ++mains;
            return main;
        }
        [[nodiscard]] GResult Exit() override {
            ++exits;
            return exit;
        }
        GResult init = kGOk, main = kGOk, exit = kGOk;
        int mains = 0, exits = 0;
    };
    // A failed exit (its data not kept) is the run's result unless an earlier failure is.
    const struct {
        // The run column is the result expected from the three before it. In the last case Main
        // and Exit fail with different codes, which shows that the earlier failure wins over the
        // later one.
        GResult init, main, exit, run;
        int mains;
    } cases[] = {
        {kGOk, kGOk, kGOk, kGOk, 1},
        {kGFail, kGOk, kGOk, kGFail, 0},
        {kGOk, kGFail, kGOk, kGFail, 1},
        {kGOk, kGOk, kGFail, kGFail, 1},
        {kGOk, kGFail, kGNoObject, kGFail, 1},
    };
    GLibInterfaceMng manager;
    for (const auto& c : cases) {
        ref_ptr<Probe> app(new Probe);
        app->init = c.init;
        app->main = c.main;
        app->exit = c.exit;
        EXPECT_EQ(app->Run(), c.run);
        EXPECT_EQ(app->mains, c.mains);
        // Exit runs once even when Init has failed and Main was skipped.
        EXPECT_EQ(app->exits, 1);
    }
}

// Without its window the program would run unseen: the run stops with one message.
TEST_F(AppTest, AWindowThatCannotBeMadeStopsTheRunWithAMessage) {
    h.platform.windows.canCreateWindows = false;
    bool mainRan = false;
    h.Run([&](ScriptedApp&) { mainRan = true; });
    EXPECT_TRUE(GFailed(h.ran));
    EXPECT_FALSE(mainRan);
    ASSERT_EQ(h.boxes.size(), 1u);
    // The box text is Shift-JIS and is converted before comparing. Searching backwards from
    // position 0 makes this a test of the beginning only; what follows the bracket is left open.
    EXPECT_EQ(SjisToUtf8(h.boxes[0]).value_or("").rfind("ウインドウの作成に失敗しました (", 0), 0u) << h.boxes[0];
    EXPECT_FALSE(h.app->IsRunning());
}

TEST_F(AppTest, AnotherExceptionPassesThroughRun) {
    // An ordinary exception is not taken for the end of the program: it has to reach the caller of
    // Run with its type intact.
    EXPECT_THROW(h.Run([](ScriptedApp&) { throw std::runtime_error("x"); }), std::runtime_error);
}

// Times at which each step returns, from the end of one wait to the end of the next.
std::vector<uint32_t> StepTimes(ScriptedApp& app, AppHarness& h, int steps) {
    // The clock is read after each step, so n steps give n times and n - 1 full periods between
    // them. What came before the first step is not measured.
    std::vector<uint32_t> times;
    for (int i = 0; i < steps; ++i) {
        app.Step();
        times.push_back(h.Now());
    }
    return times;
}

TEST_F(AppTest, FramesArePacedByTheActiveAndInactivePeriods) {
    std::vector<uint32_t> background, foreground;
    h.Run([&](ScriptedApp& app) {
        // Without the focus the application is inactive: 20 ms frames (the 4 ms sleep lies inside).
        background = StepTimes(app, h, 4);
        // The focus change is queued, so a step is needed to deliver it before the wait for the
        // active state begins.
        h.Focus(true, h.Now());
        app.Step();
        // 200 ms of game time in the foreground before the active period applies.
        StepUntil("the application never became active", [&] { return app.IsActive(); }, [&] { app.Step(); });
        foreground = StepTimes(app, h, 4);
        app.Quit(0);
    });
    // Without this check a run that broke off early would leave the list empty and the loop below
    // would pass without comparing anything.
    ASSERT_EQ(background.size(), 4u);
    // Starts at 1 because a period is the difference of two neighbours: four times give three
    // periods of 20 ms here, and of 5 ms in the foreground.
    for (size_t i = 1; i < background.size(); ++i) EXPECT_EQ(background[i] - background[i - 1], 20u) << i;
    for (size_t i = 1; i < foreground.size(); ++i) EXPECT_EQ(foreground[i] - foreground[i - 1], 5u) << i;
}

TEST_F(AppTest, ConfiguredPeriodsApply) {
    std::vector<uint32_t> times;
    // The first value is the active period and the second the inactive one. The window never gets
    // the focus in this test, so the 50 applies.
    h.app->SetFramePeriods(5, 50);
    h.Run([&](ScriptedApp& app) { times = StepTimes(app, h, 3); });
    EXPECT_EQ(times[2] - times[1], 50u);
}

TEST_F(AppTest, FirstStepDoesNotWait) {
    uint32_t before = 0, after = 0;
    h.Run([&](ScriptedApp& app) {
        before = h.Now();
        app.Step();
        after = h.Now();
    });
    EXPECT_EQ(after - before, 4u);  // the inactive sleep only
}

TEST_F(AppTest, MessagesAreDispatchedEvenWhenTheFrameIsAlreadyDue) {
    int seen = 0;
    h.Run([&](ScriptedApp& app) {
        app.Step();
        // The work of this frame outlasts the period: the frame is due at once, but the
        // queued click still reaches the window.
        h.platform.clock.Advance(100);
        h.Button(platform::InputEvent::kLeft, true, h.Now());
        const uint32_t before = h.Now();
        app.Step();
        // Only the short sleep of an inactive application may pass; a full period would mean that
        // the late frame was paced again.
        EXPECT_LE(h.Now() - before, 4u);
        // Becomes 1 if the step delivered the click. The step after it adds another 1 if the
        // pressed flag is still set, so a press that lasted longer than one step would give 2.
        seen = app.GetMouse()->GetButton(0) == 0 ? 0 : 1;
        app.Step();
        seen += (app.GetMouse()->GetButton(0) & GLibMouse::kPressed) ? 1 : 0;
    });
    EXPECT_EQ(seen, 1);
}

TEST_F(AppTest, ClosingTheWindowEndsTheRunAtTheEndOfThatStep) {
    int steps = 0;
    ASSERT_EQ(h.app->SetStartupInfo(nullptr, nullptr), kGOk);
    h.Run([&](ScriptedApp& app) {
        // The close lies 10 ms ahead, so it is not yet there when the first step begins and
        // arrives while the program is running.
        h.Close(h.Now() + 10);
        // The condition is never true, so the loop can only be left by the step that ends the run.
        // If none does, the text says what went wrong.
        StepUntil("the close never ended the run", [] { return false; }, [&] {
            ++steps;
            app.Step();
        });
    });
    EXPECT_GE(steps, 1);
    EXPECT_TRUE(h.boxes.empty());
}

TEST_F(AppTest, CloseWithConfirmationCancelledKeepsRunning) {
    AppInfo info;
    info.moduleFolder = AppHarness::ModuleFolder();
    info.confirmOnClose = true;
    ASSERT_EQ(h.app->SetStartupInfo(&info, nullptr), kGOk);
    // The reply given to the confirmation box, here a refusal.
    h.answer = false;
    bool survived = false;
    h.Run([&](ScriptedApp& app) {
        h.Close(h.Now());
        // Several steps, so that the close is delivered and refused, and a close that was merely
        // delayed would still be noticed.
        for (int i = 0; i < 3; ++i) app.Step();
        survived = true;
        h.answer = true;
        h.Close(h.Now());
        StepUntil("the confirmed close never ended the run", [] { return false; }, [&] { app.Step(); });
    });
    EXPECT_TRUE(survived);
    // One question for each close: the refused one is not asked again in the steps that follow.
    EXPECT_EQ(h.boxes.size(), 2u);
}

TEST_F(AppTest, WaitFramesStepsUntilTheGameTimeHasPassed) {
    uint32_t start = 0, end = 0;
    h.Run([&](ScriptedApp& app) {
        app.Step();
        start = app.GetCounter()->GetTime();
        // Waiting goes by whole frames, so it may run past the 100 ms but never stops short of it.
        WaitFrames(100);
        end = app.GetCounter()->GetTime();
        // No time to wait: no step.
        WaitFrames(0);
        EXPECT_EQ(app.GetCounter()->GetTime(), end);
    });
    EXPECT_GE(end - start, 100u);
    // The overshoot stays below 25 ms: one inactive frame of 20 ms and a little room.
    EXPECT_LT(end - start, 100u + 25u);
}

TEST_F(AppTest, AltEnterTogglesFullScreenAndSuppressesTheInput) {
    bool suppressed = false;
    h.Run([&](ScriptedApp& app) {
        app.Step();
        // Alt goes down first and is still held when Return arrives; both reach the program in the
        // same step.
        h.Key(win::VK_MENU, true, h.Now());
        h.Key(win::VK_RETURN, true, h.Now());
        app.Step();
        // Read inside the run, while the input object is in use. The screen settings below are
        // read after it, which shows that the new mode was kept.
        suppressed = app.GetInput()->IsSuppressed();
    });
    EXPECT_TRUE(suppressed);
    EXPECT_EQ(h.app->GetScreenSettings().fullscreen, 1u);
    EXPECT_EQ(h.app->GetScreenSettings().depth, 32);
}

TEST_F(AppTest, RefusedFullScreenLeavesTheWindowButKeepsTheRequestedMode) {
    bool windowed = false;
    h.Run([&](ScriptedApp& app) {
        // The window will turn down full screen, although the program's own request for it is
        // accepted.
        h.Window()->refuseFullscreen = true;
        h.platform.GetPump().Post(h.Window(), win::WM_COMMAND, GLibApp::kFull16, 0);
        // The first step receives the command. The display applies a requested mode only when it
        // draws, so a second step leaves time for that.
        app.Step();
        app.Step();
        windowed = h.Window()->fullscreen == platform::FullscreenKind::kWindowed && h.Window()->bordered;
    });
    EXPECT_TRUE(windowed);
    // The display reports the mode asked for, and that is what the settings keep.
    EXPECT_EQ(h.app->GetScreenSettings().fullscreen, 1u);
    EXPECT_EQ(h.app->GetScreenSettings().depth, 16);
}

TEST_F(AppTest, TheDisplayPresentsEachStepAndIsRegistered) {
    int presents = 0;
    IGDisplay* registered = nullptr;
    h.Run([&](ScriptedApp& app) {
        // The display is looked up through the registration and compared with the one the
        // application holds, so both ways must lead to the same object.
        ref_ptr<IUnknown> display;
        // A fatal assertion in this function leaves only the function and not the test, which is
        // why the pointer is checked again after the run.
        ASSERT_EQ(GetInterfaceMng()->GetInstance(kInstanceDisplay, display.PrepareOutPtr()), kGOk);
        registered = static_cast<IGDisplay*>(display.Get());
        EXPECT_EQ(registered, app.GetDisplay());
        EXPECT_EQ(app.GetRootJob(), app.GetDisplay()->GetRootJob());
        // Startup has already presented, so the step is measured as a difference.
        const int before = h.platform.windows.lastPresenter->presents;
        // Marks the whole frame as changed; a step with nothing changed would present nothing.
        ASSERT_EQ(app.GetDisplay()->Invalidate(nullptr), kGOk);
        app.Step();
        presents = h.platform.windows.lastPresenter->presents - before;
    });
    EXPECT_NE(registered, nullptr);
    EXPECT_EQ(presents, 1);
}

TEST_F(AppTest, StepsWithNothingChangedPresentNothing) {
    // Starts at -1, so that a run that never reaches the count cannot pass for one that presented
    // nothing.
    int presents = -1;
    h.Run([&](ScriptedApp& app) {
        // The first frame is wholly dirty; the root job presents it and the frame after.
        for (int i = 0; i < 2; ++i) app.Step();
        const int before = h.platform.windows.lastPresenter->presents;
        for (int i = 0; i < 20; ++i) app.Step();
        presents = h.platform.windows.lastPresenter->presents - before;
    });
    EXPECT_EQ(presents, 0);
}

TEST_F(AppTest, WindowIsPlacedOnTheVirtualScreen) {
    struct Case {
        int32_t x, y, wantX, wantY;
    };
    // The screen is 1920 wide and the window 800. A wish of 5000 is therefore pulled back to 1120,
    // the last place where the window fits, and -300 is raised to 0. A place that already fits
    // stays as it is.
    for (const Case c : {Case{0, 0, 0, 0}, Case{5000, -300, 1920 - 800, 0}, Case{100, 200, 100, 200}}) {
        // The position must be given before the run starts, so each case needs an application that
        // has not run yet.
        AppHarness local;
        ScreenSettings settings;
        settings.x = c.x;
        settings.y = c.y;
        ASSERT_EQ(local.app->SetStartupInfo(nullptr, &settings), kGOk);
        local.Run([](ScriptedApp&) {});
        EXPECT_EQ(local.app->GetScreenSettings().x, c.wantX) << c.x;
        EXPECT_EQ(local.app->GetScreenSettings().y, c.wantY) << c.y;
    }
}

TEST_F(AppTest, StartingAndQuittingWithoutMovingLeavesTheSettingsAsTheyWere) {
    const platform::TempFolder folder{"brovel-config"};
    const std::string path = folder.Path("config.cfg");
    // Written in exactly the form in which the program saves it, since the end of the test
    // compares the whole text.
    const std::string text =
        "[system]\nmodule=" + AppHarness::ModuleFolder() + "\n[setting]\nscreen=window\npos=100,80\n";
    std::ofstream(path) << text;
    ASSERT_EQ(h.app->LoadConfig(path.c_str()), kGOk);
    platform::Point origin;
    h.Run([&](ScriptedApp& app) {
        // The window manager framed the window where it was asked to go, and reports the
        // move before the size of its frame.
        platform::ScriptedWindow* window = h.Window();
        origin = window->origin;
        // The move is delivered while the frame's size is unknown. The position of the client area
        // cannot be turned into that of the window then, and storing it as it is would shift the
        // saved position by the frame at each start.
        window->frameKnown = false;
        platform::InputEvent moved;
        moved.kind = platform::InputEvent::Kind::kMoved;
        h.Push(moved, h.Now());
        app.Step();
        window->frameKnown = true;
        app.Step();
    });
    // The client area lies inside the frame, so its origin is the configured 100,80 plus the
    // frame's left and top edges.
    EXPECT_EQ(origin, (platform::Point{100 + platform::ScriptedWindow::kFrame.left, 80 + platform::ScriptedWindow::kFrame.top}));
    ASSERT_EQ(h.app->SaveConfig(path.c_str()), kGOk);
    std::stringstream saved;
    saved << std::ifstream(path).rdbuf();
    EXPECT_EQ(saved.str(), text);
}

// Keeps a configuration file in a temporary folder. The folder is declared before the path because
// the path is built from it.
class ConfigTest : public ::testing::Test {
protected:
    // Replaces the whole file. The stream is a temporary and closes at the end of the statement,
    // so the text is on disk before anything reads it.
    void Write(const std::string& text) { std::ofstream(path_) << text; }
    std::string Read() {
        std::stringstream s;
        s << std::ifstream(path_).rdbuf();
        return s.str();
    }
    platform::TempFolder folder_{"brovel-config"};
    std::string path_ = folder_.Path("config.cfg");
};

TEST_F(ConfigTest, SettingsAreReadWithCaseAndRangeChecks) {
    struct Case {
        const char* text;
        int32_t x, y;
        uint32_t full;
        int32_t depth;
        bool d3d, sse;
    };
    // Case is ignored in FULL16, FALSE and True, but "yes" does not count as true. An unknown
    // screen means a window at 32 bits. A position is read number by number: "abc" gives 0,0, "12"
    // leaves y at 0, and 99999999999 does not fit 32 bits and becomes 0 while the -5 beside it is
    // kept. With no entry, use_d3d is off and use_sse is on.
    const Case cases[] = {
        {"[setting]\nscreen=FULL16\npos=10,20\n", 10, 20, 1, 16, false, true},
        {"[setting]\nscreen=other\npos=abc\n[config]\nuse_d3d=yes\nuse_sse=FALSE\n", 0, 0, 0, 32, false, false},
        {"[setting]\nscreen=full32\npos=-5,99999999999\n[config]\nuse_d3d=True\n", -5, 0, 1, 32, true, true},
        {"[setting]\npos=12\n", 12, 0, 0, 32, false, true},
    };
    for (const Case& c : cases) {
        Write(c.text);
        // A new application for each case, so a missing key shows the default and not the value of
        // the case before.
        GLibApp app;
        ASSERT_EQ(app.LoadConfig(path_.c_str()), kGOk);
        EXPECT_EQ(app.GetScreenSettings().x, c.x) << c.text;
        EXPECT_EQ(app.GetScreenSettings().y, c.y) << c.text;
        EXPECT_EQ(app.GetScreenSettings().fullscreen, c.full) << c.text;
        EXPECT_EQ(app.GetScreenSettings().depth, c.depth) << c.text;
        EXPECT_EQ(app.GetAppInfo().useD3d, c.d3d) << c.text;
        EXPECT_EQ(app.GetAppInfo().useSse, c.sse) << c.text;
        EXPECT_EQ(app.GetAppInfo().moduleFolder, "") << c.text;
    }
}

TEST_F(ConfigTest, SaveWritesOnlyItsKeysAndKeepsTheRest) {
    Write("[system]\nmodule=./module/\n[setting]\nscreen=full16\npos=1,2\n[config]\nuse_d3d=true\n");
    GLibApp app;
    ASSERT_EQ(app.LoadConfig(path_.c_str()), kGOk);
    ASSERT_EQ(app.SaveConfig(path_.c_str()), kGOk);
    // Read back through ConfigInfo and not through the application, so the check sees what is in
    // the file. A key is addressed as section/key.
    const ConfigInfo config(path_.c_str());
    EXPECT_EQ(config.GetString("system/module"), "./module/");
    EXPECT_EQ(config.GetString("config/use_d3d"), "true");
    EXPECT_EQ(config.GetString("setting/pos"), "1,2");
    EXPECT_EQ(config.GetString("setting/screen"), "full16");
}

// Thrown by the fatal exit handler in place of ending the process, so the test can go on and look
// at the messages.
struct FatalExit : std::runtime_error {
    FatalExit() : std::runtime_error("fatal") {}
};

// Settings that cannot serve leave the module folder unnamed, so the modules are looked for
// in the game folder: before the missing module's fatal error, one line says what is wrong.
TEST_F(ConfigTest, UnusableSettingsAreNamedBeforeTheFatalErrorOfTheMissingModule) {
    const struct {
        const char* name;
        // The binary case gives its length, 14, because the text holds null bytes and would
        // otherwise end at the first one. It also contains [system], so finding the section name
        // is not enough to accept a file.
        std::optional<std::string> text;  // none: no file
        const char* says;                 // null: the settings serve, no line
        const char* module;
    } cases[] = {
        {"no file", std::nullopt, "ファイルがありません", "loader.dll"},
        {"empty", "", "ファイルが空です", "loader.dll"},
        {"blank lines", " \r\n\r\n", "ファイルが空です", "loader.dll"},
        {"binary", std::string("PK\x03\x04\0\0[system]", 14), "テキストファイルではありません", "loader.dll"},
        {"no [system]", "[setting]\npos=1,2\n", "[system] セクションがありません", "loader.dll"},
        {"a folder", std::nullopt, "ファイルが読み込めません", "loader.dll"},
        {"usable", "[system]\nmodule=./nowhere/\n", nullptr, "./nowhere/loader.dll"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the folder that one of the cases puts in place of the file; the case after it
        // could not write its text otherwise.
        std::filesystem::remove_all(path_);
        if (c.text) std::ofstream(path_, std::ios::binary) << *c.text;
        // Told apart by name, because this case has no text either and would look the same as the
        // missing file.
        if (std::string(c.name) == "a folder") std::filesystem::create_directory(path_);
        AppHarness h;
        // Loading succeeds even with a file that cannot be used. The complaint comes only in the
        // run, when the module is not found.
        ASSERT_EQ(h.app->LoadConfig(path_.c_str()), kGOk);
        // Must throw, because the code that reports the fatal error does not expect to go on. It
        // is taken out again after the run, so that it does not reach into other tests.
        SetFatalExitHandler([](int) { throw FatalExit(); });
        EXPECT_THROW(h.Run([](ScriptedApp&) { ADD_FAILURE() << "ran"; }), FatalExit);
        SetFatalExitHandler(nullptr);
        std::vector<std::string> boxes;
        for (const std::string& box : h.boxes) boxes.push_back(SjisToUtf8(box).value_or("<not Shift-JIS>"));
        std::vector<std::string> expected;
        // The boxes are compared as a whole list, so their order counts and an extra one fails.
        // The usable file must give no line about the settings, only the module's path and the
        // closing message.
        if (c.says) expected.push_back("ゲームフォルダの config.cfg が使用できません (" + folder_.Path() + "):" + c.says);
        expected.push_back(std::string("必要なモジュールのロードに失敗しました:") + c.module + " (3)");
        expected.push_back("システムを終了します");
        EXPECT_EQ(boxes, expected);
    }
}

}  // namespace

TEST_F(ConfigTest, ASettingsFileThatCannotBeWrittenIsAFailure) {
    // A plain file where the folder should be: no write can succeed, not even as root.
    Write("");
    const std::string path = path_ + "/config.cfg";
    GLibApp app;
    EXPECT_TRUE(GFailed(app.SaveConfig(path.c_str())));
    // The same write made directly through ConfigInfo fails too, and here the answer is false.
    EXPECT_FALSE(ConfigInfo(path.c_str()).SetString("setting/screen", "window"));
}
