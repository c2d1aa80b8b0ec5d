#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/archive_fault.h"
#include "foundation/disk_name_cache.h"
#include "foundation/glib_if_cash.h"
#include "foundation/ig_stream_mng.h"

// The stream manager. Archives it opens along paths are kept in a name cache (budget 20,
// size 1 each), so later paths into them cost no reopening.
//
// Paths come from data, so they are kept inside the game's folder: an absolute path, or
// one with a ".." component, finds nothing, and such folders are refused as aliases.
//
// An archive that cannot be opened, or an entry of one that cannot be, is named with its
// fault once, in an error box and the system log; the files that could not be found
// because of it are then not news.
class GLibStreamMng : public GLibUnknown<IGStreamMng> {
public:
    static constexpr uint32_t kArchiveCacheBudget = 20;

    [[nodiscard]] GResult OpenStream(const char* path, ref_ptr<IGStream>& out) override;
    uint32_t FindPath(const char* path) override;
    [[nodiscard]] GResult SetPath(const char* alias, const char* folder) override;
    [[nodiscard]] GResult OpenArchive(const char* path, ref_ptr<IGArchive>& out) override;
    [[nodiscard]] GResult Reserved() override { return kGOk; }
    [[nodiscard]] GResult AddPath(const char* alias, const char* folder) override;
    uint32_t OpenPath(const char* path, ref_ptr<IGStream>* out, bool useAliases) override;

    // The folders of an alias, in the order they were added.
    const std::vector<std::string>* GetAliasFolders(const std::string& alias) const;
    // The archive cache; null before the first OpenPath.
    GLibIfCash* GetArchiveCache() { return cache_.Get(); }
    // The damage that the last OpenStream ran into, reported already: the archive (its
    // path, inner archives joined with "/"), and the entry when the damage is the entry's.
    struct Damage {
        std::string archive;
        std::string entry;
        ArchiveFault fault = ArchiveFault::kNone;
    };
    const Damage& GetReportedDamage() const { return damage_; }
    // Whether the last OpenStream that failed ran into damage, which has been reported already.
    bool IsFailureReported() const { return damage_.fault != ArchiveFault::kNone; }

private:
    // The walk inside the archive (and the archives inside it) once the disk walk has
    // reached an archive file.
    uint32_t WalkArchive(ref_ptr<IGArchive> archive, std::string key, std::string rest, ref_ptr<IGStream>* out);
    // The archive cached under the key, or one opened on the stream and cached; empty
    // when the stream holds no archive.
    ref_ptr<IGArchive> CachedArchive(const std::string& key, const std::function<ref_ptr<IGStream>()>& open);

    // Names the damage once per archive or entry (entry empty for the archive itself).
    void ReportDamage(const std::string& archiveKey, const std::string& entry, ArchiveFault fault);

    std::map<std::string, std::vector<std::string>> aliases_;
    std::set<std::string> damagedReported_;
    Damage damage_;
    ref_ptr<GLibIfCash> cache_;
    DiskNameCache disk_;
};
