#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Folders and what their names hold, on the disk's own (UTF-8) paths. An empty folder path
// is the current folder.
namespace platform {

// What a path names, following symbolic links; anything but a regular file or a folder
// (a device, a FIFO, a broken link) counts as missing.
enum class PathKind { kMissing, kFile, kFolder };
PathKind KindOfPath(const std::string& path);

// When the folder last changed (a name added, removed or renamed), in nanoseconds; none
// when the path is not a folder.
std::optional<int64_t> FolderChangeTime(const std::string& folder);

// When a regular file's contents last changed, in nanoseconds; none for anything else.
std::optional<int64_t> FileWriteTime(const std::string& path);
// Sets a file's write time to that second since 1970; false when it cannot be set.
bool SetFileWriteTime(const std::string& path, int64_t seconds);

// The names in a folder, sorted, without "." and ".."; none when it cannot be read.
std::optional<std::vector<std::string>> ListFolder(const std::string& folder);

// The names of the regular files in a folder, sorted; empty when it cannot be read.
std::vector<std::string> ListFilesInFolder(const std::string& folder);

// Makes a folder of this user's for the program's own files, or finds one already there.
// Answers "" when the folder is ready; otherwise why not (in English, for the system log):
// a symbolic link, something else than a folder, another user's folder, or a failed mkdir.
std::string PrepareOwnFolder(const std::string& folder);

}  // namespace platform
