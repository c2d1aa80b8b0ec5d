#pragma once
#include <optional>
#include <string>

namespace platform {

// Keeps a second copy of the program from running: an advisory lock on a file named
// after the mutex, in the user's own runtime folder. The lock goes with the process,
// so a crash never leaves a stale one behind.
class InstanceLock {
public:
    enum class Result { kAcquired, kAlreadyRunning, kFailed };

    InstanceLock() = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock() { Release(); }

    // In RuntimeFolder().
    Result Acquire(const std::string& mutexName);
    // In the given folder, which must exist and belong to the user alone.
    Result AcquireIn(const std::string& folder, const std::string& mutexName);
    void Release();
    bool IsHeld() const { return fd_ >= 0; }
    // Why the last Acquire failed.
    const std::string& GetError() const { return error_; }

    // $XDG_RUNTIME_DIR when it is a private folder of the user; otherwise a private folder
    // "brovel" in the user's cache folder, made with mode 0700. Never a shared folder.
    static std::optional<std::string> RuntimeFolder(std::string* error = nullptr);
    // The lock file's name for a mutex name: characters other than letters, digits,
    // '.', '_' and '-' become '_', and ".lock" is appended.
    static std::string FileNameFor(const std::string& mutexName);

private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace platform
