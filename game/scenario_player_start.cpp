/*
 * Creates the scenario player and initialises it from a settings node built in memory.
 * SettingsNode mixes fixed values with the data folders read from the settings file, and
 * StartScenarioPlayer passes the node to Init.
 */
#include "game/scenario_player_start.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "foundation/cdb_data.h"
#include "foundation/class_guids.h"
#include "foundation/config_info.h"
#include "foundation/create_instance.h"

namespace {

// Every save and the global save carry it: it stays the same between versions.
constexpr char kAppName[] = "Brovel";
constexpr char kGlobalSaveFolder[] = "save";

void SetString(IGCDBNode* node, const char* path, const std::string& value) {
    node->GetStringData(path)->SetString(value.c_str());
}

ref_ptr<IGCDBNode> SettingsNode(const ConfigInfo& config) {
    ref_ptr<IGCDBNode> node(new GLibCDBNode());
    SetString(node.Get(), "app/name", kAppName);
    node->GetLongData("savedata/thumbnail")->SetValue(1);
    node->GetLongData("savedata/thumbnail_size_cx")->SetValue(128);
    node->GetLongData("savedata/thumbnail_size_cy")->SetValue(96);
    SetString(node.Get(), "savestream/path", "savestream");
    // Gives "save/data0000.sav", inside the folder that StartScenarioPlayer creates before Init.
    SetString(node.Get(), "global_savedata/filename", std::string(kGlobalSaveFolder) + "/data0000.sav");
    for (const char* name : {"scenario", "pic", "se", "voice", "music", "score"})
        SetString(node.Get(), (std::string("folder/") + name).c_str(), config.GetString(("archive/" + std::string(name)).c_str()));
    // Parts have no setting of their own: an "archive/pic" of "data" gives "data/parts/".
    SetString(node.Get(), "folder/parts", config.GetString("archive/pic") + "/parts/");
    return node;
}

}  // namespace

GResult StartScenarioPlayer(const char* settingsFile, ref_ptr<IGScPlayer>& player) {
    // Creation must both succeed and yield an object, since player is dereferenced below.
    if (GFailed(CreateInstance(kClassGLibScenario, player)) || !player) return kGFail;
    // The configuration outlives the run only when the global save has its folder.
    std::error_code error;
    // With the error argument a failure does not throw, and a folder that already exists is no
    // error. The result is not checked, so the start goes on either way.
    std::filesystem::create_directory(kGlobalSaveFolder, error);
    const GResult status = player->Init(SettingsNode(ConfigInfo(settingsFile)).Get(), true);
    // The configuration is applied only to a player that initialised.
    if (GSucceeded(status)) player->ApplyConfig(false);
    return status;
}
