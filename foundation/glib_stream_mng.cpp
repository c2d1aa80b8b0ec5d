/*
 * Resolves slash-separated paths to read streams, first on the disk and then, where a file has
 * more path behind it, inside that file as an archive. OpenStream, FindPath and OpenArchive all
 * reach OpenPath, which expands a leading alias by calling itself, looks components up through
 * disk_ and hands over to WalkArchive at an archive. Both walks get their archives from
 * CachedArchive, so a key must stand for one place only. ReportDamage keeps the latest fault in
 * damage_, which OpenStream clears at its start, and announces each damaged item once.
 */
#include "foundation/glib_stream_mng.h"

#include <algorithm>
#include <charconv>

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/archive_format.h"
#include "foundation/error_report.h"
#include "foundation/file_stream.h"
#include "foundation/glib_archive2.h"
#include "foundation/glib_if_singleton.h"
#include "foundation/safe_path.h"
#include "foundation/stream_path.h"

namespace {

constexpr int32_t kArchiveUserValue = 5;

// "アーカイブが読み込めません (%s):%s": the archive, what is wrong
constexpr char kArchiveUnreadable[] =
    "\x83\x41\x81\x5B\x83\x4A\x83\x43\x83\x75\x82\xAA\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1"
    " (%s):%s";
// "アーカイブ内のファイルが壊れています (%s の %s):%s": the archive, the entry, what is wrong
constexpr char kEntryDamaged[] =
    "\x83\x41\x81\x5B\x83\x4A\x83\x43\x83\x75\x93\xE0\x82\xCC\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xAA\x89\xF3"
    "\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7 (%s \x82\xCC %s):%s";

// Splits the trailing "/" off a component; true when there was one.
bool TakeSeparator(std::string& component) {
    if (component.empty() || component.back() != '/') return false;
    component.pop_back();
    return true;
}

// Version 2.1 and later archives store their names in upper case.
bool IsUpperCaseIndex(IGCDBNode* index) {
    IGCDBData* item = index->FindData(std::string(archive_format::kVersionItemName).c_str());
    if (!item || item->GetType() != kCDBString) return false;
    const char* text = static_cast<IGCDBDataString*>(item)->GetString();
    double version = 0;
    std::from_chars(text, text + std::char_traits<char>::length(text), version);
    // Compares in hundredths: "2.1" gives 210 and counts as upper case, "2.0" gives 200 and does
    // not. Text that is no number leaves version at 0, so the names are taken as stored.
    return int64_t(version * 100) >= 210;
}

// Why the archive could not open an entry that its index holds.
ArchiveFault EntryFault(IGArchive* archive) {
    // Only GLibArchive2 can tell the fault; for another implementation the answer is kNone, which
    // ReportDamage ignores.
    auto* own = dynamic_cast<GLibArchive2*>(archive);
    return own ? own->GetEntryFault() : ArchiveFault::kNone;
}

}  // namespace

GResult GLibStreamMng::OpenStream(const char* path, ref_ptr<IGStream>& out) {
    out.Release();
    // Cleared on each call, so that IsFailureReported speaks of this call and not of an earlier
    // one.
    damage_ = Damage();
    // Tests one bit, because a file inside an archive returns kPathFile together with
    // kPathInArchive. A folder result counts as failure here.
    return (OpenPath(path, &out, true) & kPathFile) ? kGOk : kGFail;
}

uint32_t GLibStreamMng::FindPath(const char* path) { return OpenPath(path, nullptr, true); }

GResult GLibStreamMng::SetPath(const char* alias, const char* folder) {
    if (!alias) return kGFail;
    // Drops the old folders first, so SetPath replaces where AddPath appends. With an empty folder
    // string the alias stays without folders, and OpenPath then ignores it.
    aliases_[NormalisePath(alias)].clear();
    return AddPath(alias, folder);
}

GResult GLibStreamMng::AddPath(const char* alias, const char* folder) {
    if (!alias || !folder) return kGFail;
    std::vector<std::string>& folders = aliases_[NormalisePath(alias)];
    if (!*folder) return kGOk;
    // The added slash lets OpenPath join the folder and the remaining path directly.
    const std::string normal = NormalisePath(std::string(folder) + "/");
    if (!IsContainedPath(normal)) return kGFail;
    folders.push_back(normal);
    return kGOk;
}

const std::vector<std::string>* GLibStreamMng::GetAliasFolders(const std::string& alias) const {
    auto it = aliases_.find(alias);
    return it == aliases_.end() ? nullptr : &it->second;
}

GResult GLibStreamMng::OpenArchive(const char* path, ref_ptr<IGArchive>& out) {
    out.Release();
    ref_ptr<IGStream> stream;
    if (GFailed(OpenStream(path, stream))) return kGFail;
    ref_ptr<IGArchive> archive;
    // Creates a new archive through the factory and does not use the cache, so each call gives the
    // caller a separate one.
    if (GFailed(CreateInstance<IGArchive>(kClassGLibArchive2, archive)) || !archive.IsValid()) return kGFail;
    if (GFailed(archive->Open(stream.Get()))) return kGFail;
    out = archive;
    return kGOk;
}

uint32_t GLibStreamMng::OpenPath(const char* path, ref_ptr<IGStream>* out, bool useAliases) {
    if (!cache_.IsValid()) {
        cache_ = ref_ptr<GLibIfCash>(new GLibIfCash);
        (void)cache_->Initialize(kArchiveCacheBudget);  // infallible
    }
    if (!path) return 0;
    // This is only logged; the lookup goes on with the path as given.
    if (EndsInLeadByte(path)) DebugLog("strmng", "\x83\x70\x83\x58\x96\xbc\x82\xc9\x88\xd9\x8f\xed %s", path);
    std::string rest = NormalisePath(AfterLastBar(path));
    // Checked after normalising, in the form that the walk uses. Alias expansion calls OpenPath
    // again, so the joined path passes this check too.
    if (!IsContainedPath(rest)) return 0;

    std::string component;
    if (!SplitFirstComponent(rest, component)) return kPathFolder;
    std::string diskPath;
    bool first = true;
    for (;;) {
        const bool follow = TakeSeparator(component);
        // Only a leading component followed by a slash can be an alias; the same name further
        // along the path is an ordinary folder.
        if (first && useAliases && follow) {
            auto alias = aliases_.find(component);
            if (alias != aliases_.end() && !alias->second.empty()) {
                for (const std::string& folder : alias->second) {
                    // With folder "data/" and rest "a.bin" this opens "data/a.bin". Aliases are
                    // off in the inner call, so an alias that leads to its own name cannot recurse
                    // endlessly. The first folder that yields a file wins, and if none does, the
                    // alias name is not tried as a disk folder.
                    const uint32_t result = OpenPath((folder + rest).c_str(), out, false);
                    if (result & kPathFile) return result;
                }
                return 0;
            }
        }
        first = false;
        std::string actual;
        const DiskNameCache::Kind kind = disk_.Find(diskPath, component, actual);
        // Takes the spelling found on the disk. A missing component keeps the requested spelling,
        // and the walk goes on.
        diskPath += kind == DiskNameCache::Kind::Missing ? component : actual;
        if (kind == DiskNameCache::Kind::File || (kind == DiskNameCache::Kind::Folder && !follow)) {
            // A folder named without a final separator is opened as a file, which fails.
            if (kind == DiskNameCache::Kind::Folder) return 0;
            // Only a file at the very end of the path is opened as itself. For
            // "pack.arc/img/a.bin" the walk stops at "pack.arc" with "img/a.bin" left over, and
            // "pack.arc/" with nothing behind it means the archive's root.
            if (!follow && rest.empty()) {
                ref_ptr<GLibFileStream> file(new GLibFileStream);
                // Opened even when out is null, so FindPath reports a file only if it can really
                // be opened.
                if (!file->Open(diskPath.c_str(), "rb")) return 0;
                if (out) *out = file;
                return kPathFile;
            }
            break;
        }
        diskPath += '/';
        if (!SplitFirstComponent(rest, component)) return kPathFolder;
    }

    // The file is an archive: the rest of the path lies inside it.
    ref_ptr<IGArchive> archive = CachedArchive(diskPath, [&diskPath]() {
        // Runs only when the cache holds no archive for diskPath.
        ref_ptr<GLibFileStream> file(new GLibFileStream);
        return file->Open(diskPath.c_str(), "rb") ? ref_ptr<IGStream>(file) : ref_ptr<IGStream>();
    });
    if (!archive.IsValid()) return 0;
    return WalkArchive(archive, diskPath, rest, out);
}

ref_ptr<IGArchive> GLibStreamMng::CachedArchive(const std::string& key,
                                                 const std::function<ref_ptr<IGStream>()>& open) {
    // This method adds nothing but archives to the cache, and the cast from IUnknown below relies
    // on that.
    ref_ptr<IUnknown> found;
    if (GSucceeded(cache_->Find(key.c_str(), found)) && found.IsValid())
        return ref_ptr<IGArchive>(static_cast<IGArchive*>(found.Get()));
    ref_ptr<IGStream> stream = open();
    if (!stream.IsValid()) return {};
    ref_ptr<GLibArchive2> archive(new GLibArchive2);
    // A failed archive is not cached, so the next path into it tries again; damagedReported_ keeps
    // the repeat from being announced twice.
    if (GFailed(archive->Open(stream.Get()))) {
        ReportDamage(key, std::string(), archive->GetOpenFault());
        return {};
    }
    (void)cache_->Add(key.c_str(), archive.Get(), 1, kArchiveUserValue);  // best-effort
    return ref_ptr<IGArchive>(archive.Get());
}

void GLibStreamMng::ReportDamage(const std::string& archiveKey, const std::string& entry, ArchiveFault fault) {
    if (fault == ArchiveFault::kNone) return;
    std::string archive = archiveKey;
    // An inner archive's key such as "d/p.arc|x/b.arc" is shown as "d/p.arc/x/b.arc".
    std::replace(archive.begin(), archive.end(), '|', '/');
    // Set before the check for repeats, so IsFailureReported also holds when the damage was
    // announced earlier.
    damage_ = Damage{archive, entry, fault};
    if (!damagedReported_.insert(archiveKey + '|' + entry).second) return;
    if (entry.empty()) {
        GetSystemLog().Print("The archive %s cannot be read: %s.", archive.c_str(), ArchiveFaultText(fault));
        ReportError(kArchiveUnreadable, archive.c_str(), ArchiveFaultNotice(fault));
    } else {
        GetSystemLog().Print("The archive %s has a damaged entry %s: %s.", archive.c_str(), entry.c_str(),
                             ArchiveFaultText(fault));
        ReportError(kEntryDamaged, archive.c_str(), entry.c_str(), ArchiveFaultNotice(fault));
    }
}

// Each pass of the outer loop handles one archive, the inner loop one component of the path inside
// it. The archive is held by a counted reference, so it stays usable even if the cache drops it
// during the walk.
uint32_t GLibStreamMng::WalkArchive(ref_ptr<IGArchive> archive, std::string key, std::string rest,
                                    ref_ptr<IGStream>* out) {
    for (;;) {
        ref_ptr<IGCDBNode> index;
        if (GFailed(archive->GetIndex(index))) return 0;
        // Decided anew for each archive, since a nested one has its own index and version.
        if (IsUpperCaseIndex(index.Get())) rest = archive_format::UpperCaseName(rest);
        // Kept without the inner path, so that a damaged entry is reported against the archive
        // that contains it.
        const std::string archiveKey = key;
        // Inner paths join the key after a "|", which no resolved path holds, so that an
        // entry's key never equals the key of another file on the disk.
        key += '|';
        // Starts empty for each archive, because OpenEntry takes the path from that archive's
        // root, while key keeps growing across all levels.
        std::string entryPath;
        IGCDBNode* node = index.Get();
        std::string component;
        bool descended = false;
        while (!descended) {
            if (!SplitFirstComponent(rest, component)) return kPathFolder | kPathInArchive;
            TakeSeparator(component);
            key += component;
            entryPath += component;
            // A data item is looked for before a child node, so it wins if both have the name.
            if (node->FindData(component.c_str())) {
                ref_ptr<IGStream> entry;
                if (GFailed(archive->OpenEntry(entryPath.c_str(), entry))) {
                    // The index lists this entry, so failing to open it points to damage and not
                    // to a wrong path.
                    ReportDamage(archiveKey, entryPath, EntryFault(archive.Get()));
                    return 0;
                }
                if (rest.empty()) {
                    if (out) *out = entry;
                    return kPathFile | kPathInArchive;
                }
                // Path is left over, so the entry must be an archive itself. Its already opened
                // stream is passed on, and the outer loop restarts inside it.
                archive = CachedArchive(key, [&entry]() { return entry; });
                if (!archive.IsValid()) return 0;
                descended = true;
            } else if (IGCDBNode* child = node->GetNode(component.c_str())) {
                // The path ends on a node, so it names a folder and out stays untouched.
                if (rest.empty()) return kPathFolder | kPathInArchive;
                node = child;
                entryPath += '/';
                key += '/';
            } else {
                return 0;
            }
        }
    }
}

bool IsStreamFailureReported() {
    IGStreamMng* mng = GLibIfSingleton<IGStreamMng>::GetInstance(kInstanceStreamMng, kClassGLibStreamMng);
    // The registered manager may be another implementation, which keeps no such record; the answer
    // is then false.
    auto* own = dynamic_cast<GLibStreamMng*>(mng);
    return own && own->IsFailureReported();
}

ref_ptr<IGStream> OpenStream(const char* path) {
    ref_ptr<IGStream> stream;
    IGStreamMng* mng = GLibIfSingleton<IGStreamMng>::GetInstance(kInstanceStreamMng, kClassGLibStreamMng);
    // A missing manager and a failed open look the same to the caller: an empty reference.
    if (!mng || GFailed(mng->OpenStream(path, stream))) stream.Release();
    return stream;
}
