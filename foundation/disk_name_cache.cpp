#include "foundation/disk_name_cache.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

#include "foundation/sjis.h"
#include "platform/native_path.h"
#include "platform/text_encoding.h"

namespace {

DiskNameCache::Kind KindOf(const std::string& nativePath) {
    struct stat st;
    if (::stat(nativePath.c_str(), &st) != 0) return DiskNameCache::Kind::Missing;
    if (S_ISDIR(st.st_mode)) return DiskNameCache::Kind::Folder;
    return S_ISREG(st.st_mode) ? DiskNameCache::Kind::File : DiskNameCache::Kind::Missing;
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
        const std::optional<std::string> sjis = platform::Utf8ToCp932(candidate);
        if (!sjis) continue;
        const Kind kind = KindOf(nativeFolder + candidate);
        if (kind == Kind::Missing) continue;
        actual = *sjis;
        return kind;
    }
    return Kind::Missing;
}

const DiskNameCache::Listing* DiskNameCache::ListingOf(const std::string& nativeFolder) {
    const std::string folder = nativeFolder.empty() ? std::string(".") : nativeFolder;
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
    auto it = listings_.find(folder);
    if (it != listings_.end() && it->second.modified.tv_sec == st.st_mtim.tv_sec &&
        it->second.modified.tv_nsec == st.st_mtim.tv_nsec)
        return &it->second;

    Listing listing;
    listing.modified = st.st_mtim;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return nullptr;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") listing.names.push_back(name);
    }
    ::closedir(dir);
    std::sort(listing.names.begin(), listing.names.end());
    return &(listings_[folder] = std::move(listing));
}
