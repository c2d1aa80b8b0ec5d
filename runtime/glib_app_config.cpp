#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <strings.h>

#include "foundation/config_info.h"
#include "foundation/error_report.h"
#include "foundation/sjis.h"
#include "platform/native_path.h"
#include "runtime/glib_app.h"

namespace {

// "ゲームフォルダの %s が使用できません (%s):%s": the file's name, the folder, what is wrong
constexpr char kUnusableSettings[] =
    "\x83\x51\x81\x5B\x83\x80\x83\x74\x83\x48\x83\x8B\x83\x5F\x82\xCC %s \x82\xAA\x8E\x67\x97\x70\x82\xC5\x82\xAB"
    "\x82\xDC\x82\xB9\x82\xF1 (%s):%s";

// The line that names the game folder and what keeps its settings file from serving; ""
// when it can.
std::string UnusableSettingsLine(const ConfigInfo& config, const char* path) {
    const char* why = StartupSettingsFaultNotice(config.CheckStartupSettings());
    if (!why || !path) return std::string();
    std::error_code error;
    const std::filesystem::path file = std::filesystem::absolute(platform::NativePath(path), error);
    const std::string name = file.filename().string();
    const std::string folder = file.parent_path().string();
    return FormatToString(kUnusableSettings, Utf8ToSjis(name).value_or(name).c_str(),
                          Utf8ToSjis(folder).value_or(folder).c_str(), why);
}

bool SameText(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// Reads one decimal number at text; false, leaving value alone, when there is none or
// it does not fit in 32 bits.
bool ReadNumber(const char*& text, int32_t& value) {
    char* end = nullptr;
    errno = 0;
    const long long read = std::strtoll(text, &end, 10);
    if (end == text || errno == ERANGE || read < INT32_MIN || read > INT32_MAX) return false;
    value = static_cast<int32_t>(read);
    text = end;
    return true;
}

// "x,y": each number that cannot be read stays 0.
void ParsePosition(const std::string& text, int32_t& x, int32_t& y) {
    x = 0;
    y = 0;
    const char* p = text.c_str();
    if (!ReadNumber(p, x) || *p != ',') return;
    ++p;
    ReadNumber(p, y);
}

}  // namespace

GResult GLibApp::LoadConfig(const char* path) {
    const ConfigInfo config(path);
    unusableSettings_ = UnusableSettingsLine(config, path);
    info_.moduleFolder = config.GetString("system/module");
    const std::string screen = config.GetString("setting/screen");
    if (SameText(screen, "window")) {
        screen_.fullscreen = 0;
        screen_.depth = 32;
    } else if (SameText(screen, "full16")) {
        screen_.fullscreen = 1;
        screen_.depth = 16;
    } else if (SameText(screen, "full32")) {
        screen_.fullscreen = 1;
        screen_.depth = 32;
    }
    info_.useSse = !SameText(config.GetString("config/use_sse"), "false");
    info_.useD3d = SameText(config.GetString("config/use_d3d"), "true");
    info_.noResolutionChangeFullscreen = SameText(config.GetString("config/no_resolution_change_fullscreen"), "true");
    ParsePosition(config.GetString("setting/pos"), screen_.x, screen_.y);
    return kGOk;
}

GResult GLibApp::SaveConfig(const char* path) {
    const ConfigInfo config(path);
    const char* mode = (screen_.fullscreen & 0xFF) == 0 ? "window" : screen_.depth == 16 ? "full16" : "full32";
    if (!config.SetString("setting/pos", FormatToString("%d,%d", screen_.x, screen_.y).c_str())) return kGFail;
    return config.SetString("setting/screen", mode) ? kGOk : kGFail;
}
