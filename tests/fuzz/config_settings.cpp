// Any bytes as the settings file: every value comes out within its size, the screen
// settings the program writes back read back the same, and the archive header key is
// either taken whole or left alone.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/archive_header_key.h"
#include "foundation/config_info.h"
#include "fuzz_folder.h"
#include "runtime/glib_app.h"

namespace {

bool SameScreen(const ScreenSettings& a, const ScreenSettings& b) {
    return a.x == b.x && a.y == b.y && (a.fullscreen & 0xFF) == (b.fullscreen & 0xFF) &&
           (a.fullscreen == 0 || a.depth == b.depth);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = WriteFuzzFile("config.cfg", data, size);
    const ConfigInfo config(path.c_str());
    for (const char* name : {"system/module", "setting/screen", "setting/pos", "config/use_sse", "config/use_d3d",
                             "archive/pic", "archive/add", "archive/scenario", "archive/header_key"}) {
        if (config.GetString(name).size() > ConfigInfo::kMaxValue) std::abort();
    }
    const ArchiveHeaderKey before = GetArchiveHeaderKey();
    if (!LoadArchiveHeaderKeySetting(config) && GetArchiveHeaderKey() != before) std::abort();
    ResetArchiveHeaderKey();

    GLibApp app;
    (void)app.LoadConfig(path.c_str());
    (void)app.SaveConfig(path.c_str());
    GLibApp again;
    (void)again.LoadConfig(path.c_str());
    if (!SameScreen(app.GetScreenSettings(), again.GetScreenSettings())) std::abort();
    return 0;
}
