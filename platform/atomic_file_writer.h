#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// Writes a file at a native (UTF-8) path so that it appears only when complete: the bytes
// go to a new temporary file in the same folder, and Commit flushes them to the disk and
// renames the temporary file over the path. A writer destroyed without a successful
// Commit removes its temporary file and leaves any old file as it was.
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    ~AtomicFileWriter();

    // Creates the temporary file (discarding one begun before); false with error set. A
    // path that holds something other than a regular file (a symbolic link, a FIFO, a
    // device, a folder) is refused and left alone.
    bool Begin(const std::string& path, std::string* error = nullptr);
    // Writes at the current position; false when not every byte was written. A failure
    // stays: Commit then refuses.
    bool Write(const void* data, size_t size);
    bool Seek(uint64_t position);
    uint64_t Tell() const;
    uint64_t Size() const;
    // Flushes, closes and renames; false (and the temporary file removed) when anything
    // written before failed or the flush, close or rename fails.
    bool Commit(std::string* error = nullptr);
    // Removes the temporary file; the path is left alone.
    void Discard();

    bool IsOpen() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    bool failed_ = false;
    std::string path_;
    std::string temp_;
};

}  // namespace platform
