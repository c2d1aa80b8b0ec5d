#include "platform/folder_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

namespace platform {

namespace {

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
    return int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

}  // namespace

std::optional<int64_t> FolderChangeTime(const std::string& folder) { return ChangeTime(FolderPath(folder), S_IFDIR); }

std::optional<int64_t> FileWriteTime(const std::string& path) { return ChangeTime(path, S_IFREG); }

std::optional<std::vector<std::string>> ListFolder(const std::string& folder) {
    DIR* dir = ::opendir(FolderPath(folder).c_str());
    if (!dir) return std::nullopt;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ListFilesInFolder(const std::string& folder) {
    std::vector<std::string> files;
    const std::optional<std::vector<std::string>> names = ListFolder(folder);
    if (!names) return files;
    for (const std::string& name : *names) {
        if (KindOfPath(folder.empty() ? name : folder + "/" + name) == PathKind::kFile) files.push_back(name);
    }
    return files;
}

}  // namespace platform
