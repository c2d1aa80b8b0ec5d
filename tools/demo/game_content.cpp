/*
 * Keeps the demo's files and archive entries in sorted maps until Write puts them on disk. Loose
 * files go first, with their parent folders made as needed, then the archives, built entry by
 * entry. The first failure ends the run, and what was written before it stays in the folder.
 */
#include "tools/demo/game_content.h"

#include <filesystem>
#include <system_error>

#include "foundation/glib_archive2.h"
#include "foundation/sjis.h"
#include "platform/atomic_file.h"
#include "tools/demo/seeded_keys.h"

void GameContent::AddFile(const std::string& path, std::vector<uint8_t> bytes) { files_[path] = std::move(bytes); }

// The first entry for an archive name creates that archive; a repeated entry name replaces the
// earlier bytes.
void GameContent::AddEntry(const std::string& archive, const std::string& name, std::vector<uint8_t> bytes) {
    archives_[archive][name] = std::move(bytes);
}

bool GameContent::HasEntry(const std::string& archive, const std::string& name) const {
    const auto it = archives_.find(archive);
    return it != archives_.end() && it->second.count(name) != 0;
}

bool GameContent::Write(const std::string& folder, std::string& error) const {
    for (const auto& [path, bytes] : files_) {
        const std::filesystem::path target = std::filesystem::path(folder) / path;
        std::error_code code;
        std::filesystem::create_directories(target.parent_path(), code);
        if (code) {
            error = target.parent_path().string() + ": " + code.message();
            return false;
        }
        if (!platform::WriteFileAtomic(target.string(), bytes.data(), bytes.size(), &error)) return false;
    }
    for (const auto& [archiveName, entries] : archives_) {
        const std::string target = (std::filesystem::path(folder) / archiveName).string();
        const std::optional<std::string> path = Utf8ToSjis(target);
        if (!path) {
            error = target + ": the path has no Shift-JIS form";
            return false;
        }
        ref_ptr<GLibArchive2> archive(new GLibArchive2);
        // The keys are built from the archive's name as given, without the target folder, and are
        // set before the file is created.
        archive->SetKeySource(ref_ptr<IGSecureMng>(new SeededKeys(archiveName)).Get());
        bool written = GSucceeded(archive->CreateFile(path->c_str()));
        for (auto it = entries.begin(); written && it != entries.end(); ++it)
            written = GSucceeded(archive->AddData(it->first.c_str(), it->second.data(), uint32_t(it->second.size())));
        // Finish stands first in the condition so that it runs even when an entry has failed;
        // written then still reports that failure.
        if (!GSucceeded(archive->Finish()) || !written) {
            error = target + ": the archive cannot be written";
            return false;
        }
    }
    return true;
}
