#pragma once
// A headless run of the application for tests: the test platform (a clock that only the
// frame step's waits and sleeps move, scripted events, no screen), the engine's manager
// with the runtime's classes, recorded message boxes, and a script of keys, mouse and wheel.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "foundation/class_guids.h"
#include "foundation/error_report.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"
#include "imaging/glib_bg.h"
#include "imaging/glib_bg_mng.h"
#include "platform/testing/test_platform.h"
#include "runtime/glib_app.h"
#include "runtime/glib_app_manager.h"
#include "runtime/glib_counter.h"
#include "runtime/glib_display_dx9.h"
#include "runtime/glib_draw_target_2d.h"
#include "runtime/glib_input.h"
#include "runtime/glib_mouse.h"
#include "runtime/glib_root_job.h"
#include "runtime/glib_window.h"

namespace runtime_testing {

// An application (GLibApp or one derived from it) whose main routine is the test's.
template <class App>
class ScriptedAppOf : public App {
public:
    [[nodiscard]] GResult Main() override {
        if (main) main(*this);
        return kGOk;
    }
    std::function<void(ScriptedAppOf&)> main;
};
using ScriptedApp = ScriptedAppOf<GLibApp>;

template <class App>
class AppHarnessOf {
public:
    using Scripted = ScriptedAppOf<App>;

    AppHarnessOf() {
        IGInterfaceMng* mng = GetInterfaceMng();
        (void)mng->RegisterFactory(kClassGLibWindow, new GLibFactory<GLibWindow>);  // infallible
        (void)mng->RegisterFactory(kClassGLibBgMng, new GLibFactory<GLibBgMng>);  // infallible
        (void)mng->RegisterFactory(kClassGLibCounter, new GLibFactory<GLibCounter>);  // infallible
        (void)mng->RegisterFactory(kClassGLibRootJob, new GLibFactory<GLibRootJob>);  // infallible
        (void)mng->RegisterFactory(kClassGLibDisplayDx9, new GLibFactory<GLibDisplayDx9>);  // infallible
        (void)mng->RegisterFactory(kClassGLibMouse, new GLibFactory<GLibMouse>);  // infallible
        (void)mng->RegisterFactory(kClassGLibInput, new GLibFactory<GLibInput>);  // infallible
        (void)mng->RegisterFactory(kClassGLibDrawTarget2D, new GLibFactory<GLibDrawTarget2D>);  // infallible
        (void)mng->RegisterFactory(kClassGLibBg, new GLibFactory<GLibBg>);  // infallible
        SetMessageBoxHandler([this](const std::string& text, const std::string&, MessageBoxKind) {
            boxes.push_back(text);
            return answer;
        });
        ForgetAppManager();
        app = ref_ptr<Scripted>(new Scripted);
        AppInfo info;
        info.moduleFolder = ModuleFolder();
        (void)app->SetStartupInfo(&info, nullptr);  // infallible
    }
    ~AppHarnessOf() {
        // A run left by an exception stays registered; let go of it while its services live.
        if (app && app->IsRunning()) (void)app->Exit();  // teardown
        if (IGAppManager* manager = GetAppManager()) manager->SetApp(nullptr);
        app.Release();
        ForgetAppManager();
        SetMessageBoxHandler(nullptr);
    }

    // The build's module folder (from BROVEL_BINARY_DIR, which the test runner sets).
    static std::string ModuleFolder() {
        const char* bin = std::getenv("BROVEL_BINARY_DIR");
        return std::string(bin ? bin : ".") + "/bin/module/";
    }

    // Runs the application with this main routine; the run's result is kept in ran.
    void Run(std::function<void(Scripted&)> main) {
        app->main = std::move(main);
        ran = app->Run();
    }

    uint32_t Now() { return platform.clock.NowMs(); }
    platform::ScriptedWindow* Window() {
        const auto& windows = platform.windows.GetWindows();
        return windows.empty() ? nullptr : windows.front();
    }

    // Scripted input, reported at the given clock time (now by default).
    void Push(platform::InputEvent event, uint32_t at) {
        event.window = Window();
        platform.windows.PushAt(at, event);
    }
    void Focus(bool gained, uint32_t at) {
        platform::InputEvent e;
        e.kind = gained ? platform::InputEvent::Kind::kFocusGained : platform::InputEvent::Kind::kFocusLost;
        Push(e, at);
    }
    void Key(uint8_t vk, bool down, uint32_t at) {
        platform::InputEvent e;
        e.kind = down ? platform::InputEvent::Kind::kKeyDown : platform::InputEvent::Kind::kKeyUp;
        e.vk = vk;
        Push(e, at);
    }
    void Button(uint8_t button, bool down, uint32_t at) {
        platform::InputEvent e;
        e.kind = down ? platform::InputEvent::Kind::kMouseDown : platform::InputEvent::Kind::kMouseUp;
        e.button = button;
        Push(e, at);
    }
    void Wheel(int32_t notches, uint32_t at) {
        platform::InputEvent e;
        e.kind = platform::InputEvent::Kind::kWheel;
        e.wheel = notches;
        Push(e, at);
    }
    void Close(uint32_t at) {
        platform::InputEvent e;
        e.kind = platform::InputEvent::Kind::kCloseRequested;
        Push(e, at);
    }
    // Puts the cursor at a client point at once and reports the movement.
    void MoveMouse(int32_t x, int32_t y) {
        platform::ScriptedWindow* window = Window();
        const platform::Point screen = window ? window->ClientToScreen({x, y}) : platform::Point{x, y};
        platform.windows.cursor = screen;
        platform::InputEvent e;
        e.kind = platform::InputEvent::Kind::kMouseMove;
        e.x = x;
        e.y = y;
        Push(e, Now());
    }

    // The platform outlives the manager, whose services still hold windows at teardown.
    platform::TestPlatform platform;
    GLibInterfaceMng manager;
    std::vector<std::string> boxes;
    bool answer = true;  // what message boxes answer
    GResult ran = kGOk;   // the last run's result
    ref_ptr<Scripted> app;
};
using AppHarness = AppHarnessOf<GLibApp>;

}  // namespace runtime_testing
