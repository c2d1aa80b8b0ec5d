/*
 * Fills in the demo's settings through ConfigInfo and then loads the archive header key from the
 * same file. Each failure stops the work and leaves its reason in error.
 */
#include "tools/demo/settings_file.h"

#include "foundation/archive_header_key.h"
#include "foundation/config_info.h"
#include "foundation/sjis.h"
#include "tools/demo/demo_kit.h"

bool WriteSettings(const std::string& gameFolder, std::string& error) {
    // Converted first, so a folder name that Shift-JIS can't express fails before any setting is
    // touched.
    const std::optional<std::string> path = Utf8ToSjis(gameFolder + "/config.cfg");
    if (!path) {
        error = gameFolder + ": the path has no Shift-JIS form";
        return false;
    }
    const ConfigInfo config(path->c_str());
    const std::string additional = std::string(kSecondArchive) + "," + kThirdArchive;
    const struct {
        const char* name;
        std::string value;
    } settings[] = {
        {"system/module", "./module/"},     {"archive/scenario", "scenario"}, {"archive/pic", kPicArchive},
        {"archive/voice", kVoiceArchive},   {"archive/music", kMusicArchive}, {"archive/se", kSeArchive},
        {"archive/add", additional},
    };
    bool written = true;
    // The && stops at the first failed write; settings already written stay in the file.
    for (const auto& setting : settings) written = written && config.SetString(setting.name, setting.value.c_str());
    // Set only when empty, so a window mode chosen earlier survives another build.
    if (written && config.GetString("setting/screen").empty()) written = config.SetString("setting/screen", "window");
    if (!written) {
        error = gameFolder + "/config.cfg: cannot be written";
        return false;
    }
    if (!LoadArchiveHeaderKeySetting(config)) {
        error = gameFolder + "/config.cfg: archive/header_key is not 32 hexadecimal digits";
        return false;
    }
    return true;
}
