/*
 * Passes stream calls on to an atomic file writer; a write that fails is reported as 0 bytes, with
 * no partial count.
 */
#include "foundation/glib_atomic_file_stream.h"

#include "platform/native_path.h"

bool GLibAtomicFileStream::Begin(const char* path, std::string* error) {
    if (!path) return false;
    return writer_.Begin(platform::NativePath(path), error);
}

uint32_t GLibAtomicFileStream::Write(const void* buffer, uint32_t count) {
    return writer_.Write(buffer, count) ? count : 0;
}

int32_t GLibAtomicFileStream::Seek(uint32_t position) {
    writer_.Seek(position);
    return int32_t(Tell());
}
