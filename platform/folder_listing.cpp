/*
 * Answers questions about paths with fresh system calls and keeps no state between them.
 * ListFilesInFolder filters ListFolder's names through KindOfPath, and both change-time functions
 * share one stat helper that also checks the kind. Failures come back as values: kMissing,
 * nullopt, false, an empty list or a reason text.
 */
#include "platform/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// stat and opendir fail on an empty path, so it is spelled as the current folder.
std::string FolderPath(const std::string& folder) { return folder.empty() ? std::string(".") : folder; }

}  // namespace

PathKind KindOfPath(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return PathKind::kMissing;
    if (S_ISDIR(st.st_mode)) return PathKind::kFolder;
    return S_ISREG(st.st_mode) ? PathKind::kFile : PathKind::kMissing;
}

namespace {

std::optional<int64_t> ChangeTime(const std::string& path, mode_t kind) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || (st.st_mode & S_IFMT) != kind) return std::nullopt;
    // 2 s and 5 ns give 2000000005.
    return int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

}  // namespace

std::optional<int64_t> FolderChangeTime(const std::string& folder) { return ChangeTime(FolderPath(folder), S_IFDIR); }

std::optional<int64_t> FileWriteTime(const std::string& path) { return ChangeTime(path, S_IFREG); }

bool SetFileWriteTime(const std::string& path, int64_t seconds) {
    // The access time is left as it is.
    const timespec times[2] = {{0, UTIME_OMIT}, {time_t(seconds), 0}};
    // With flags 0 a symbolic link is followed, so its target gets the time.
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

std::optional<std::vector<std::string>> ListFolder(const std::string& folder) {
    DIR* dir = ::opendir(FolderPath(folder).c_str());
    if (!dir) return std::nullopt;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    // readdir promises no order.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ListFilesInFolder(const std::string& folder) {
    std::vector<std::string> files;
    const std::optional<std::vector<std::string>> names = ListFolder(folder);
    if (!names) return files;
    for (const std::string& name : *names) {
        // For an empty folder the name stands alone, since "/" + name would look in the root.
        if (KindOfPath(folder.empty() ? name : folder + "/" + name) == PathKind::kFile) files.push_back(name);
    }
    return files;
}

std::string PrepareOwnFolder(const std::string& folder) {
    // Made private to this user; an existing one must be a real folder of this user's, so
    // that nothing written there can be steered elsewhere through a link.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return "it cannot be made: " + std::string(std::strerror(errno));
    struct stat info {};
    // mkdir reports EEXIST for a link or a plain file too, so the kind is checked here. lstat
    // examines the link itself; stat would follow it and the link test below could never hold.
    if (::lstat(folder.c_str(), &info) != 0) return "it cannot be examined: " + std::string(std::strerror(errno));
    if (S_ISLNK(info.st_mode)) return "it is a symbolic link";
    if (!S_ISDIR(info.st_mode)) return "it is not a folder";
    if (info.st_uid != ::geteuid()) return "it belongs to another user";
    return std::string();
}

}  // namespace platform
