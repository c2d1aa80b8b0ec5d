/*
 * Moves a file or folder into the user's trash by renaming it, beside a small text record of where
 * it came from and when. MoveToTrash makes the trash folders, claims a name by creating the
 * record, and only then moves the item; when a later step fails, it takes the record away again.
 * The place is worked out from the environment on each call.
 */
#include "platform/trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/platform.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

// The path as the trash records it: bytes outside the unreserved set percent-encoded.
std::string EscapePath(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that bytes from 0x80 up give valid indexes into kHex. A space, 0x20, becomes
    // %20.
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-_.~", c)) {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string DeletionDate() {
    const std::tm local = LocalNow();
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        // write may take only part of the text, so the loop goes on from done. An interrupted call
        // is repeated, while a return of 0 counts as failure and cannot spin for ever.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace

std::string HomeTrashFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative value is passed over and HOME decides instead.
    if (data && data[0] == '/') return std::string(data) + "/Trash";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/Trash";
    return {};
}

bool MoveToTrash(const std::string& path, std::string* error) {
    const std::string trash = HomeTrashFolder();
    if (trash.empty()) return Fail(error, "no home trash folder");
    std::error_code code;
    // The record needs a path that holds from any current folder. The normalising is purely
    // textual and follows no symbolic links.
    const fs::path source = fs::absolute(path, code).lexically_normal();
    if (code) return Fail(error, path + ": " + code.message());
    const fs::path files = fs::path(trash) / "files";
    const fs::path info = fs::path(trash) / "info";
    // The error is not looked at here: if the parent is still absent, the first mkdir below fails
    // and reports it.
    fs::create_directories(fs::path(trash).parent_path(), code);
    for (const fs::path& folder : {fs::path(trash), files, info}) {
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return Fail(error, folder.string() + ": " + std::strerror(errno));
    }

    const std::string stem = source.stem().string();
    const std::string extension = source.extension().string();
    const std::string record = "[Trash Info]\nPath=" + EscapePath(source.string()) +
                               "\nDeletionDate=" + DeletionDate() + "\n";
    for (int number = 0; number < 1000; ++number) {
        // When save.dat is taken the next tries are save.1.dat and save.2.dat, up to save.999.dat.
        const std::string name = number == 0 ? source.filename().string()
                                             : stem + "." + std::to_string(number) + extension;
        // The record is claimed first: its exclusive creation reserves the name.
        const fs::path infoPath = info / (name + ".trashinfo");
        const int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return Fail(error, infoPath.string() + ": " + std::strerror(errno));
        }
        const bool written = WriteAll(fd, record);
        // Closed whatever the write gave; a failing close counts as well, since it can report a
        // late write error.
        const bool closed = ::close(fd) == 0;
        if (!written || !closed) {
            ::unlink(infoPath.c_str());
            return Fail(error, infoPath.string() + ": cannot write the record");
        }
        const fs::path target = files / name;
        // rename would replace an existing file, so a name in use without a record is given up
        // too. symlink_status does not follow links, so even a dangling link counts as taken.
        if (fs::exists(fs::symlink_status(target, code))) {
            ::unlink(infoPath.c_str());
            continue;
        }
        // rename does not cross file systems: such a move fails and the item stays where it was.
        if (::rename(source.c_str(), target.c_str()) == 0) return true;
        // Saved first, because unlink may change errno.
        const int why = errno;
        ::unlink(infoPath.c_str());
        return Fail(error, source.string() + ": " + std::strerror(why));
    }
    return Fail(error, source.string() + ": no free name in the trash");
}

}  // namespace platform
