#pragma once
#include <cstdint>

#include "foundation/iunknown.h"

// The application: its run, one frame step, and the quit request that ends the run.
class IGApp : public IUnknown {
public:
    [[nodiscard]] virtual GResult Run() = 0;
    virtual bool IsRunning() = 0;
    virtual bool IsActive() = 0;
    virtual void Step() = 0;
    virtual void Quit(int32_t code) = 0;
    virtual void SetAppFlag(uint8_t flag) = 0;
    virtual uint8_t GetAppFlag() = 0;
    [[nodiscard]] virtual GResult Init() = 0;
    [[nodiscard]] virtual GResult Exit() = 0;
    [[nodiscard]] virtual GResult Main() = 0;
    [[nodiscard]] virtual GResult OnCommandLine(const char* commandLine) = 0;
};

// Publishes the running application, so that every wait loop can reach its frame step.
class IGAppManager : public IUnknown {
public:
    virtual void SetApp(IGApp* app) = 0;
    virtual IGApp* GetApp() = 0;
};

// Thrown by the frame step once a quit was requested; only Run catches it.
struct GLibAppQuitException {
    int32_t code = 0;
};
