// The application's start-up from the settings file: the picture folders, the shared text
// styles, the scenario player with its settings, the opening, the additional archives,
// the first-start state and the interface sounds.
#include <filesystem>
#include <string>
#include <system_error>

#include "foundation/cdb_data.h"
#include "foundation/class_guids.h"
#include "foundation/config_info.h"
#include "foundation/create_instance.h"
#include "foundation/error_report.h"
#include "foundation/seal_stream.h"
#include "game/additional_archives.h"
#include "game/app_class.h"
#include "game/game_folders.h"
#include "game/system_sounds.h"
#include "ui/text_presets.h"
#include "platform/folder_listing.h"
#include "scenario/scenario_streams.h"

namespace {

constexpr char kSettingsFile[] = "config.cfg";
// Every save and the global save carry it: it stays the same between versions.
constexpr char kAppName[] = "Brovel";
constexpr char kGlobalSaveFolder[] = "save";
// History and automatic saves are written only into an existing folder of this name.
constexpr char kRotatingSaveFolder[] = "savestream";

void SetString(IGCDBNode* node, const char* path, const std::string& value) {
    (void)node->GetStringData(path)->SetString(value.c_str());  // infallible
}

// The rotating save folder as start-up leaves it: made when missing, or refused (with one
// line in the system log) when the player should not write there.
bool RotatingSaveFolderReady() {
    const std::string why = platform::PrepareOwnFolder(kRotatingSaveFolder);
    if (why.empty()) return true;
    GetSystemLog().Print("start-up: history and automatic saves are off: the folder \"%s\" is not usable (%s)",
                         kRotatingSaveFolder, why.c_str());
    return false;
}

ref_ptr<IGCDBNode> SettingsNode(const ConfigInfo& config) {
    ref_ptr<IGCDBNode> node(new GLibCDBNode());
    SetString(node.Get(), "app/name", kAppName);
    (void)node->GetLongData("savedata/thumbnail")->SetValue(1);  // infallible
    (void)node->GetLongData("savedata/thumbnail_size_cx")->SetValue(128);  // infallible
    (void)node->GetLongData("savedata/thumbnail_size_cy")->SetValue(96);  // infallible
    // An empty path turns the rotating saves off.
    SetString(node.Get(), "savestream/path", RotatingSaveFolderReady() ? kRotatingSaveFolder : "");
    SetString(node.Get(), "global_savedata/filename", std::string(kGlobalSaveFolder) + "/data0000.sav");
    WriteGameFolders(config, node.Get());
    return node;
}

bool GlobalSaveExists(IGScPlayer& player) {
    IGCDBData* item = player.GetSystemCDB()->FindData("global_savedata/filename");
    if (!item || item->GetType() != kCDBString) return false;
    ref_ptr<GLibSealStream> file(new GLibSealStream);
    return file->Open(static_cast<IGCDBDataString*>(item)->GetString(), true);
}

}  // namespace

GResult AppClass::InitFromConfig() {
    const ConfigInfo config(kSettingsFile);
    SetGamePictureFolders(config);
    (void)RegisterTextPresets();  // infallible

    if (GFailed(CreateInstance(kClassGLibScenario, player_)) || !player_) return kGFail;
    // The global save keeps the configuration and the title start count only when its
    // folder exists.
    std::error_code error;
    std::filesystem::create_directory(kGlobalSaveFolder, error);
    const GResult status = player_->Init(SettingsNode(config).Get(), true);
    // The program ends as soon as this fails: the opening and set-up after it would only
    // hold back the error box.
    if (GFailed(status)) return status;
    // Looked for before anything saves the global data.
    const bool firstStart = !GlobalSaveExists(*player_);
    // The frame pacing, keys and volumes follow what the player chose last, from the
    // opening on; the global save is written at once. The screen mode is the one the
    // settings file gave, which Alt+Enter keeps there: the saved settings take it first, so
    // applying them switches nothing.
    (void)player_->StoreScreenMode();  // best-effort
    if (GFailed(player_->ApplyConfig(false))) GetSystemLog().Print("start-up: the settings could not be saved");
    (void)player_->Restart(nullptr);  // infallible
    PlayOpening();
    MountAdditionalArchives(config.GetString("archive/add"));
    if (firstStart) {
        // The hero-name entry then offers no earlier name.
        IGCDBNode* global = player_->GetGlobalCDB();
        (void)global->GetStringData("namemod/last_enter/first")->SetString("");  // infallible
        (void)global->GetStringData("namemod/last_enter/last")->SetString("");  // infallible
    }
    RegisterSystemSounds();
    (void)player_->SetFlag("%memory%", 0);  // infallible
    return status;
}
