#pragma once
#include <cstdint>
#include <string>

// The start-up record the entry function fills before the run.
struct AppInfo {
    std::string caption = "REZE2 APP";  // also the quit confirmation's caption
    std::string className;
    std::string unused;
    std::string moduleFolder = "./module/";
    int32_t width = 800;  // client size
    int32_t height = 600;
    bool confirmOnClose = false;
    bool useSse = true;
    bool useD3d = false;
    bool noResolutionChangeFullscreen = false;
};

// The window's place and the screen mode, kept in "config.cfg".
struct ScreenSettings {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 800;
    int32_t height = 600;
    uint32_t fullscreen = 0;  // only the low byte counts
    int32_t depth = 32;
};
