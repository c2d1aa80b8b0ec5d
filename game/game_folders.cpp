/*
 * Copies folder names from the settings file to the player's settings node and to the stream
 * manager's picture groups. Both take the parts folder from one helper, so they cannot disagree
 * about it.
 */
#include "game/game_folders.h"

#include <string>

#include "foundation/cdb_data.h"
#include "foundation/config_info.h"
#include "scenario/scenario_streams.h"

namespace {

// Has no setting of its own: a picture folder "pic" gives "pic/parts/".
std::string PartsFolder(const ConfigInfo& config) { return config.GetString("archive/pic") + "/parts/"; }

}  // namespace

void WriteGameFolders(const ConfigInfo& config, IGCDBNode* settings) {
    // Each name makes both keys: "se" reads "archive/se" and writes "folder/se".
    for (const char* name : {"scenario", "pic", "se", "voice", "music"}) {
        const std::string value = config.GetString(("archive/" + std::string(name)).c_str());
        (void)settings->GetStringData((std::string("folder/") + name).c_str())->SetString(value.c_str());  // infallible
    }
    (void)settings->GetStringData("folder/parts")->SetString(PartsFolder(config).c_str());  // infallible
    (void)settings->GetStringData("folder/score")->SetString(config.GetString("archive/score").c_str());  // infallible
}

void SetGamePictureFolders(const ConfigInfo& config) {
    SetStreamFolder("pic", config.GetString("archive/pic").c_str());
    SetStreamFolder("parts", PartsFolder(config).c_str());
}
