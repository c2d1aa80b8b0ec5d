#include "platform/atomic_file_writer.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool Fail(std::string* error, const std::string& what, int code) {
    if (error) *error = what + ": " + std::strerror(code);
    return false;
}

}  // namespace

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

bool AtomicFileWriter::Begin(const std::string& path, std::string* error) {
    Discard();
    if (path.empty()) return Fail(error, "empty path", ENOENT);
    // The rename would put a plain file in place of a symbolic link, a FIFO or a device
    // (and fail late on a folder): only a regular file, or nothing, is replaced.
    struct stat existing;
    if (::lstat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        if (error) *error = "not a regular file";
        return false;
    }
    // A name no other writer uses; O_EXCL makes a clash a retry, never a shared file.
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temp_ = path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(serial++);
        fd_ = ::open(temp_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) return Fail(error, "cannot create " + temp_, errno);
    path_ = path;
    failed_ = false;
    return true;
}

bool AtomicFileWriter::Write(const void* data, size_t size) {
    if (fd_ < 0) return false;
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd_, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            failed_ = true;
            return false;
        }
        p += n;
        size -= size_t(n);
    }
    return true;
}

bool AtomicFileWriter::Seek(uint64_t position) {
    if (fd_ < 0) return false;
    return ::lseek(fd_, off_t(position), SEEK_SET) == off_t(position);
}

uint64_t AtomicFileWriter::Tell() const {
    if (fd_ < 0) return 0;
    const off_t at = ::lseek(fd_, 0, SEEK_CUR);
    return at < 0 ? 0 : uint64_t(at);
}

uint64_t AtomicFileWriter::Size() const {
    struct stat st;
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
    return uint64_t(st.st_size);
}

bool AtomicFileWriter::Commit(std::string* error) {
    if (fd_ < 0) return Fail(error, "nothing to commit", EBADF);
    std::string failure;
    int code = 0;
    if (failed_) {
        failure = "cannot write " + temp_;
        code = EIO;
    } else if (::fsync(fd_) != 0) {
        failure = "cannot flush " + temp_;
        code = errno;
    }
    if (::close(fd_) != 0 && failure.empty()) {
        failure = "cannot close " + temp_;
        code = errno;
    }
    fd_ = -1;
    if (failure.empty() && ::rename(temp_.c_str(), path_.c_str()) != 0) {
        failure = "cannot rename " + temp_ + " to " + path_;
        code = errno;
    }
    if (!failure.empty()) {
        Discard();
        return Fail(error, failure, code);
    }
    temp_.clear();
    // Make the rename itself durable; a folder that cannot be synced loses nothing already written.
    const int dir = ::open(FolderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void AtomicFileWriter::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

}  // namespace platform
