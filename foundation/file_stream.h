#pragma once
#include <cstdio>
#include <string>

#include "foundation/stream.h"

// A stream over a file opened with the C library's buffered file functions. The program
// opens files "rb" or "wb"; positions and sizes are 32-bit, so a file of 4 GB or more does
// not open.
class GLibFileStream : public GLibUnknown<IGStream> {
public:
    GLibFileStream() = default;
    GLibFileStream(const GLibFileStream&) = delete;
    GLibFileStream& operator=(const GLibFileStream&) = delete;
    ~GLibFileStream() override;

    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Write(const void* buffer, uint32_t count) override;
    int32_t Seek(uint32_t position) override;
    uint32_t GetSize() override;
    uint32_t Tell() override;

    // Closes what is open first, also when the new open then fails. The path is the
    // engine's Shift-JIS text, relative to the current folder unless absolute. False for a
    // file a 32-bit stream cannot hold.
    virtual bool Open(const char* path, const char* mode);
    virtual void Close();
    virtual bool IsOpen() const;
    // Empty while closed.
    virtual const char* GetPath() const;
    virtual void Flush();

private:
    std::string path_;
    FILE* file_ = nullptr;
};
