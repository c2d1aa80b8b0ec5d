#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// Finds names on the disk the way the data expects: the data was written for a file
// system that ignores case, so a name that is not there exactly is looked for again
// without regard to the case of single-byte letters. That second look uses a listing of
// the folder kept from an earlier look, read again only when the folder has changed.
//
// Names and folders are the engine's Shift-JIS text; they become the disk's UTF-8 only
// here, at the disk.
class DiskNameCache {
public:
    enum class Kind { Missing, File, Folder };

    // Looks up name inside folder (a Shift-JIS path ending in '/', or empty for the
    // current folder). On a match, actual receives the name as the disk spells it.
    Kind Find(const std::string& folder, const std::string& name, std::string& actual);

    // Drops every listing kept.
    void Clear() { listings_.clear(); }

private:
    struct Listing {
        int64_t changed = 0;             // the folder's change time when listed
        std::vector<std::string> names;  // UTF-8, as the folder holds them, sorted
    };
    const Listing* ListingOf(const std::string& nativeFolder);

    std::unordered_map<std::string, Listing> listings_;
};
