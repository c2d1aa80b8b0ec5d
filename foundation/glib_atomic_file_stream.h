#pragma once
#include <string>

#include "foundation/stream.h"
#include "platform/atomic_file_writer.h"

// A write-only stream for files that tools write: the file appears at its path only when
// Commit succeeds, complete; until then the bytes sit in a temporary file beside it, which
// goes away if the stream is released uncommitted.
class GLibAtomicFileStream : public GLibUnknown<IGStream> {
public:
    // The engine's Shift-JIS path; false when the temporary file cannot be made.
    bool Begin(const char* path, std::string* error = nullptr);
    bool Commit(std::string* error = nullptr) { return writer_.Commit(error); }

    // Reads nothing: the stream only writes.
    uint32_t Read(void*, uint32_t) override { return 0; }
    uint32_t Write(const void* buffer, uint32_t count) override;
    int32_t Seek(uint32_t position) override;
    uint32_t GetSize() override { return uint32_t(writer_.Size()); }
    uint32_t Tell() override { return uint32_t(writer_.Tell()); }

private:
    platform::AtomicFileWriter writer_;
};
