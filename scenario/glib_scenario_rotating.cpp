#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "foundation/cdb_data.h"
#include "foundation/error_report.h"
#include "platform/platform.h"
#include "platform/trash.h"
#include "scenario/cdb_read.h"
#include "scenario/glib_scenario.h"
#include "scenario/plain_number.h"
#include "scenario/save_folder.h"

namespace fs = std::filesystem;

GResult GLibScenario::SaveRotating(const char* kind) {
    return SaveRotatingAt(kind, platform::LocalNow());
}

GResult GLibScenario::SaveRotatingAt(const char* kind, const std::tm& when) {
    if (saveFolder_.empty() || !kind || !global_) return kGFail;
    const std::optional<int32_t> limit = RotatingSaveLimit(kind);
    const bool unlimited = !limit;

    GResult result = kGFail;
    if (unlimited || *limit > 0) {
        std::vector<uint8_t> bytes;
        if (GFailed(EncodeSave(kind, bytes))) return kGFail;
        bool written = false;
        for (int n = 0; n < 10 && !written; ++n) {
            const std::string name =
                FormatToString("ss%04d%02d%02d%02d%02d%02d%01d.sav", when.tm_year + 1900, when.tm_mon + 1,
                               when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec, n);
            const std::string path = NativeEnginePath(saveFolder_ + name);
            std::error_code error;
            if (fs::exists(fs::symlink_status(path, error))) continue;
            written = WriteSaveFile(path, bytes);
        }
        // No free name: nothing was written, so nothing is pruned either.
        if (!written) {
            GetSystemLog().Print("A save of the kind %s could not be written.", kind);
            return kGFail;
        }
        if (unlimited) return kGOk;
        result = kGOk;
    }
    PruneRotatingSaves(kind, *limit);
    return result;
}

std::optional<int32_t> GLibScenario::RotatingSaveLimit(const char* kind) {
    const std::string key = FormatToString("system/max_save/%s", kind);
    // The number the text starts with ("12 saves" keeps 12). A limit that is missing or
    // holds no number takes the default, where 0 would send every save of the kind to
    // the bin because a setting is absent.
    for (const std::string& text : {FindCDBString(global_.Get(), ("/config/" + key).c_str()),
                                    FindCDBString(configDefaults_.Get(), key.c_str())}) {
        if (text == "infinite") return std::nullopt;
        if (LeadsWithNumber(text.c_str())) return PlainNumber(text.c_str());
    }
    return std::nullopt;
}

void GLibScenario::PruneRotatingSaves(const char* kind, int32_t limit) {
    // A lister of its own: the caller's listing and filter stay as they were.
    SaveFolderLister lister(saveFolder_, AppName());
    std::vector<SaveFolderLister::Entry> saves;
    SaveFolderLister::Entry entry;
    while (lister.Next(kind, entry)) saves.push_back(entry);
    // Names start with "ss" and the date and time, so byte order is oldest first.
    std::sort(saves.begin(), saves.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    const std::string folder = NativeEnginePath(saveFolder_);
    for (size_t i = 0; saves.size() - i > static_cast<uint32_t>(limit); ++i) {
        const fs::path file = fs::path(folder.empty() ? "." : folder) / saves[i].name;
        // Only a regular file that is still there goes; a name swapped for a link since
        // the listing is left alone.
        std::error_code error;
        if (!fs::is_regular_file(fs::symlink_status(file, error))) continue;
        platform::MoveToTrash(file.string());
    }
}

GResult GLibScenario::SetEnumFilter(const char* filter) {
    if (!saveFolder_.empty()) enumFilter_ = filter ? filter : "";
    return kGOk;
}

bool GLibScenario::EnumNextSave(SaveEnumRecord* record) {
    if (!record) return false;
    if (!enumSearch_) enumSearch_ = std::make_unique<SaveFolderLister>(saveFolder_, AppName());
    SaveFolderLister::Entry entry;
    if (!enumSearch_->Next(enumFilter_, entry)) return false;
    std::memset(record->path, 0, sizeof record->path);
    std::memcpy(record->path, entry.path.data(), entry.path.size());
    record->lastWriteLow = uint32_t(entry.lastWrite);
    record->lastWriteHigh = uint32_t(entry.lastWrite >> 32);
    return true;
}

GResult GLibScenario::EndEnumSaves() {
    enumSearch_.reset();
    return kGOk;
}
