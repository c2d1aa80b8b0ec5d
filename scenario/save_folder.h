#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ref_ptr.h"
#include "foundation/stream.h"

// A save as the load screen lists it: the path (save folder + file name, NUL-terminated)
// and the file's last-write time as a FILETIME (100 ns units since 1601), low word first.
struct SaveEnumRecord {
    char path[2048];
    uint32_t lastWriteLow;
    uint32_t lastWriteHigh;
};

// The engine path with every single-byte '\' turned into '/' (a Shift-JIS trail byte
// that equals '\' is left alone), so that it opens on this system.
std::string ForwardSlashes(const std::string& enginePath);
// The same as this system's own path.
std::string NativeEnginePath(const std::string& enginePath);
// Opens an engine path for reading; empty when it cannot be opened.
ref_ptr<IGStream> OpenFileForReading(const std::string& enginePath);
// When the regular file at the engine path was last written, as a FILETIME; none when no
// such file exists.
std::optional<uint64_t> SaveFileWriteTime(const std::string& enginePath);
// Writes a save in one step, dated by the platform's calendar, which is what the load
// screen shows as the time it was made; false when it could not be written.
[[nodiscard]] bool WriteSaveFile(const std::string& nativePath, const std::vector<uint8_t>& bytes);
// A FILETIME as seconds since 1970 (negative before it).
int64_t FileTimeToUnixSeconds(uint64_t fileTime);

// Walks the saves of one folder: the regular "*.sav" files whose header is valid for
// the application, optionally only those of one title. Each lister has its own search,
// so one walk never disturbs another.
class SaveFolderLister {
public:
    struct Entry {
        std::string name;    // the file's name in the folder, as the system gives it
        std::string path;    // save folder + name, as an engine path
        uint64_t lastWrite;  // FILETIME
    };

    // folder: the engine path of the save folder, ending in a separator (or empty for the
    // current folder).
    SaveFolderLister(std::string folder, std::string appName);

    // The next matching save; false at the end (and after it, until a new lister).
    bool Next(const std::string& titleFilter, Entry& out);

private:
    bool Matches(const std::filesystem::directory_entry& entry, const std::string& titleFilter, Entry& out) const;

    std::string folder_;
    std::string appName_;
    bool opened_ = false;
    std::filesystem::directory_iterator it_;
};
