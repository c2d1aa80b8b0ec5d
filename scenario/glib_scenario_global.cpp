#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "foundation/error_report.h"
#include "foundation/safe_path.h"
#include "foundation/seal_stream.h"
#include "foundation/sjis.h"
#include "platform/atomic_file.h"
#include "platform/native_path.h"
#include "scenario/cdb_read.h"
#include "scenario/glib_scenario.h"
#include "scenario/global_save.h"
#include "scenario/save_folder.h"

namespace {

constexpr char kBackupSuffix[] = ".bak";

}  // namespace

std::string GLibScenario::GlobalSavePath() const {
    if (!globalSaveFile_.empty()) return ForwardSlashes(globalSaveFile_);
    const std::string name = FindCDBString(system_.Get(), "global_savedata/filename");
    // The name comes from the game's settings: it must stay inside the game's folder.
    if (name.empty() || !IsContainedPath(name)) return {};
    return ForwardSlashes(name);
}

ref_ptr<IGCDBNode> GLibScenario::ReadGlobalFile(const std::string& path, bool* foreign) const {
    if (foreign) *foreign = false;
    ref_ptr<IGStream> file = OpenFileForReading(path);
    return file ? LoadGlobalSave(file.Get(), AppName(), foreign) : ref_ptr<IGCDBNode>();
}

GResult GLibScenario::SaveGlobalData() {
    if ((globalSaveFile_.empty() && FindCDBString(system_.Get(), "global_savedata/filename").empty()) || !global_)
        return kGOk;
    const std::string path = GlobalSavePath();
    if (path.empty()) return kGFail;

    // The previous file becomes the backup, but only when it is good: a damaged file
    // never replaces a good backup.
    if (ReadGlobalFile(path)) {
        std::ifstream in(platform::NativePath(path), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.bad())  // best effort: a backup that cannot be written does not stop the save
            (void)platform::WriteFileAtomic(platform::NativePath(path + kBackupSuffix), bytes.data(), bytes.size());
    }

    ref_ptr<GLibSealStream> sealed(new GLibSealStream());
    if (global_->Save(sealed.Get()) != 0 && sealed->SaveFile(path.c_str()) > 0) return kGOk;
    // The game goes on either way: the log is where a lost global save shows.
    GetSystemLog().Print("The global save data could not be written to %s.", SjisToUtf8(path).value_or("?").c_str());
    return kGFail;
}

GResult GLibScenario::LoadGlobalData() {
    const std::string path = GlobalSavePath();
    if (path.empty() || !global_) return kGFail;
    // A missing or damaged file falls back to its backup; a file of another game is
    // refused outright.
    bool foreign = false;
    ref_ptr<IGCDBNode> loaded = ReadGlobalFile(path, &foreign);
    if (!loaded && !foreign) loaded = ReadGlobalFile(path + kBackupSuffix);
    const GResult copied = loaded ? global_->CopyFrom(loaded.Get()) : kGFail;
    // No file is a first start; a file that is there but not taken is worth a line in the log.
    std::error_code error;
    if (GFailed(copied) && (loaded || foreign || std::filesystem::exists(platform::NativePath(path), error)))
        GetSystemLog().Print("The global save data in %s could not be read.", SjisToUtf8(path).value_or("?").c_str());
    return copied;
}
