/*
 * Resolves a Shift-JIS name in a folder to the spelling on the disk. Find asks the disk for the
 * exact name first, and only on a miss goes through the folder's listing, which ListingOf keeps in
 * listings_ and renews when the folder's change time differs. Comparison happens in the disk's
 * UTF-8, and the match is turned back to Shift-JIS for the caller.
 */
#include "foundation/disk_name_cache.h"

#include <algorithm>
#include <optional>

#include "foundation/sjis.h"
#include "platform/folder_listing.h"
#include "platform/native_path.h"
#include "platform/text_encoding.h"

namespace {

DiskNameCache::Kind KindOf(const std::string& nativePath) {
    switch (platform::KindOfPath(nativePath)) {
    case platform::PathKind::kFile: return DiskNameCache::Kind::File;
    case platform::PathKind::kFolder: return DiskNameCache::Kind::Folder;
    // Whatever is neither file nor folder counts as missing, so Find passes over it.
    default: return DiskNameCache::Kind::Missing;
    }
}

// Case folding of single-byte letters only: in UTF-8 every byte of a multibyte
// character is 0x80 or above, so folding ASCII bytes never touches one.
bool SameNameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return ToLowerAscii(x) == ToLowerAscii(y); });
}

}  // namespace

DiskNameCache::Kind DiskNameCache::Find(const std::string& folder, const std::string& name, std::string& actual) {
    const std::string nativeFolder = platform::NativePath(folder);
    const std::string nativeName = platform::NativePath(name);
    const Kind exact = KindOf(nativeFolder + nativeName);
    if (exact != Kind::Missing) {
        actual = name;
        return exact;
    }
    const Listing* listing = ListingOf(nativeFolder);
    if (!listing) return Kind::Missing;
    for (const std::string& candidate : listing->names) {
        if (!SameNameNoCase(candidate, nativeName)) continue;
        // A name with no Shift-JIS form could not be handed back in actual, so the search moves on
        // to the next candidate.
        const std::optional<std::string> sjis = platform::Utf8ToCp932(candidate);
        if (!sjis) continue;
        // The listing may name something that has since gone, so the disk is asked again before
        // the match is accepted.
        const Kind kind = KindOf(nativeFolder + candidate);
        if (kind == Kind::Missing) continue;
        actual = *sjis;
        return kind;
    }
    return Kind::Missing;
}

const DiskNameCache::Listing* DiskNameCache::ListingOf(const std::string& nativeFolder) {
    const std::string folder = nativeFolder.empty() ? std::string(".") : nativeFolder;
    // The time is taken before the folder is listed: a change in between leaves an older time in
    // the entry, and the next look-up lists again.
    const std::optional<int64_t> changed = platform::FolderChangeTime(folder);
    if (!changed) return nullptr;
    auto it = listings_.find(folder);
    if (it != listings_.end() && it->second.changed == *changed) return &it->second;
    std::optional<std::vector<std::string>> names = platform::ListFolder(folder);
    if (!names) return nullptr;
    // The pointer survives later insertions into the map, but not Clear.
    return &(listings_[folder] = Listing{*changed, std::move(*names)});
}
