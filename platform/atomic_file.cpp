/*
 * Runs an AtomicFileWriter through Begin, one Write and Commit, stopping at the first failure.
 */
#include "platform/atomic_file.h"

#include "platform/atomic_file_writer.h"

namespace platform {

bool WriteFileAtomic(const std::string& path, const void* data, size_t size, std::string* error) {
    AtomicFileWriter writer;
    if (!writer.Begin(path, error)) return false;
    if (!writer.Write(data, size)) {
        // Write takes no error string, unlike Begin and Commit, so the message is made here.
        if (error) *error = "cannot write " + path;
        return false;
    }
    return writer.Commit(error);
}

}  // namespace platform
