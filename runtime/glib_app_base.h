#pragma once
#include "runtime/ig_app.h"

// The application's run without devices: registration with the manager, Init, Main
// under the quit handler (only when Init succeeded), Exit. Run answers the failure of
// Init or Main, so that the program can end with an error status. Step only checks for
// a requested quit.
class GLibAppBase : public GLibUnknown<IGApp> {
public:
    [[nodiscard]] GResult Run() override;
    bool IsRunning() override { return running_; }
    bool IsActive() override { return true; }
    void Step() override { CheckQuit(); }
    // The flag is never cleared: every later step throws.
    void Quit(int32_t) override { quitRequested_ = true; }
    void SetAppFlag(uint8_t flag) override { appFlag_ = flag; }
    uint8_t GetAppFlag() override { return appFlag_; }
    [[nodiscard]] GResult Init() override { return kGOk; }
    [[nodiscard]] GResult Exit() override { return kGOk; }
    [[nodiscard]] GResult Main() override { return kGOk; }
    [[nodiscard]] GResult OnCommandLine(const char*) override { return kGOk; }

    void CheckQuit();

private:
    void Register();
    void Unregister();

    bool running_ = false;
    uint8_t appFlag_ = 1;
    bool quitRequested_ = false;
};
