/*
 * Adapts one C library file handle to the engine's 32-bit stream interface. Open sets the handle
 * and the path together and Close clears both, so a null handle marks the closed state, in which
 * reads, writes, seeks and the size and position queries answer 0.
 */
#include "foundation/file_stream.h"

#include <cstdint>

#include "platform/native_path.h"

GLibFileStream::~GLibFileStream() { Close(); }

bool GLibFileStream::Open(const char* path, const char* mode) {
    Close();
    if (!path || !*path || !mode) return false;
    file_ = std::fopen(platform::NativePath(path).c_str(), mode);
    if (!file_) return false;
    // Positions and sizes are 32-bit: a larger file would be seen cut short, so it is not
    // opened at all.
    if (fseeko(file_, 0, SEEK_END) == 0 && uint64_t(ftello(file_)) > UINT32_MAX) {
        Close();
        return false;
    }
    // The size check left the position at the end, where a first read would deliver nothing.
    fseeko(file_, 0, SEEK_SET);
    path_ = path;
    return true;
}

void GLibFileStream::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    path_.clear();
}

bool GLibFileStream::IsOpen() const { return file_ != nullptr; }

const char* GLibFileStream::GetPath() const { return path_.c_str(); }

void GLibFileStream::Flush() {
    if (file_) std::fflush(file_);
}

uint32_t GLibFileStream::Read(void* buffer, uint32_t count) {
    if (!file_) return 0;
    return uint32_t(std::fread(buffer, 1, count, file_));
}

uint32_t GLibFileStream::Write(const void* buffer, uint32_t count) {
    if (!file_) return 0;
    return uint32_t(std::fwrite(buffer, 1, count, file_));
}

int32_t GLibFileStream::Seek(uint32_t position) {
    if (!file_) return 0;
    fseeko(file_, off_t(position), SEEK_SET);
    // A position of 2 GB or more comes back negative: 0x80000000 is returned as -2147483648.
    return int32_t(uint32_t(ftello(file_)));
}

uint32_t GLibFileStream::GetSize() {
    if (!file_) return 0;
    // Measuring moves the file position to the end, so it is saved here and put back for the
    // caller.
    const off_t here = ftello(file_);
    fseeko(file_, 0, SEEK_END);
    const off_t size = ftello(file_);
    fseeko(file_, here, SEEK_SET);
    return uint32_t(size);
}

uint32_t GLibFileStream::Tell() {
    if (!file_) return 0;
    return uint32_t(ftello(file_));
}
