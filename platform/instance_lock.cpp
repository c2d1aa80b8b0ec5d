/*
 * Lets one copy of the program run per mutex name by holding an exclusive flock on a file made on
 * demand. Acquire gets a folder from RuntimeFolder and passes it to AcquireIn, which turns the
 * mutex name into a file name, opens and checks the file, then locks it. The open descriptor in
 * fd_ is the lock itself: it is held until Release closes it. A failure leaves its reason in
 * error_, while a lock held elsewhere is a result of its own with no error text.
 */
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// lstat does not follow a symbolic link, so a link fails the directory test. Mode 0700 passes;
// 0750 does not.
bool IsPrivateFolder(const std::string& path) {
    struct stat st{};
    if (lstat(path.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

std::string EnvAbsolute(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return {};
    return value;
}

std::string HomeFolder() {
    std::string home = EnvAbsolute("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') return pw->pw_dir;
    return {};
}

// Makes the folder when missing; it must then be a folder of ours.
bool MakeFolder(const std::string& path, mode_t mode) {
    if (mkdir(path.c_str(), mode) == 0) return true;
    if (errno != EEXIST) return false;
    struct stat st{};
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

// "Game/1" gives "Game_1.lock", an empty name "_.lock" and ".." gives "_...lock".
std::string InstanceLock::FileNameFor(const std::string& mutexName) {
    std::string name;
    for (char c : mutexName) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                          c == '_' || c == '-';
        name += keep ? c : '_';
    }
    // A name made only of dots would otherwise hide the file or climb folders.
    if (name.empty() || name.find_first_not_of('.') == std::string::npos) name.insert(0, "_");
    return name + ".lock";
}

std::optional<std::string> InstanceLock::RuntimeFolder(std::string* error) {
    const std::string runtime = EnvAbsolute("XDG_RUNTIME_DIR");
    if (!runtime.empty() && IsPrivateFolder(runtime)) return runtime;

    std::string cache = EnvAbsolute("XDG_CACHE_HOME");
    if (cache.empty()) {
        const std::string home = HomeFolder();
        if (home.empty()) {
            if (error) *error = "no runtime folder and no home folder";
            return std::nullopt;
        }
        cache = home + "/.cache";
    }
    const std::string folder = cache + "/brovel";
    // mkdir makes one level only, so the cache folder has to come first.
    if (!MakeFolder(cache, 0700) || !MakeFolder(folder, 0700)) {
        if (error) *error = "cannot make " + folder + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat st{};
    // A folder of ours with too wide a mode is narrowed rather than refused. The result of chmod
    // is not looked at because the check below decides.
    if (lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) != 0) {
        chmod(folder.c_str(), 0700);
    }
    if (!IsPrivateFolder(folder)) {
        if (error) *error = folder + " is not a private folder of this user";
        return std::nullopt;
    }
    return folder;
}

InstanceLock::Result InstanceLock::Acquire(const std::string& mutexName) {
    const std::optional<std::string> folder = RuntimeFolder(&error_);
    if (!folder) {
        // A lock from an earlier call is dropped here too, as AcquireIn would do.
        Release();
        return Result::kFailed;
    }
    return AcquireIn(*folder, mutexName);
}

InstanceLock::Result InstanceLock::AcquireIn(const std::string& folder, const std::string& mutexName) {
    // flock ties the lock to each open of the file, so our own earlier lock would make the new
    // attempt report kAlreadyRunning.
    Release();
    error_.clear();
    const std::string path = folder + "/" + FileNameFor(mutexName);
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error_ = "cannot open " + path + ": " + std::strerror(errno);
        return Result::kFailed;
    }
    struct stat st{};
    // Asked of the descriptor, not the path, so the answer is about the very file that gets
    // locked.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != getuid()) {
        error_ = path + " is not a file of this user";
        close(fd);
        return Result::kFailed;
    }
    fchmod(fd, 0600);
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may change errno.
        const int err = errno;
        close(fd);
        if (err == EWOULDBLOCK) return Result::kAlreadyRunning;
        error_ = "cannot lock " + path + ": " + std::strerror(err);
        return Result::kFailed;
    }
    fd_ = fd;
    return Result::kAcquired;
}

void InstanceLock::Release() {
    if (fd_ < 0) return;
    // Closing drops the lock; the file stays, since removing it could race a new owner.
    close(fd_);
    fd_ = -1;
}

}  // namespace platform
