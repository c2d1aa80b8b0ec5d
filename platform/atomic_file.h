#pragma once
#include <cstddef>
#include <string>

namespace platform {

// Replaces the file at a native (UTF-8) path with the given bytes in one call (see
// AtomicFileWriter for writing piece by piece): they go to a new temporary file in the
// same folder, are flushed to the disk and renamed over the old file, so a crash or a
// full disk never leaves a torn or empty file. On failure the old file is left as it was,
// the temporary file is removed, and `error` (when given) says why. Only a regular file, or
// nothing, is replaced: a symbolic link, FIFO, device or folder at the path is refused.
[[nodiscard]] bool WriteFileAtomic(const std::string& path, const void* data, size_t size, std::string* error = nullptr);

}  // namespace platform
