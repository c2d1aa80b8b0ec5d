#pragma once
#include <cstdint>

#include "foundation/iunknown.h"

// The byte stream every reader and writer of data goes through. There is no relative
// seek and no end flag: callers compare Tell with GetSize or look at Read's count.
class IGStream : public IUnknown {
public:
    // Returns the bytes actually read; fewer than asked at the end of the data.
    virtual uint32_t Read(void* buffer, uint32_t count) = 0;
    // Returns the bytes actually written.
    virtual uint32_t Write(const void* buffer, uint32_t count) = 0;
    // Moves to an absolute position from the start.
    virtual int32_t Seek(uint32_t position) = 0;
    virtual uint32_t GetSize() = 0;
    virtual uint32_t Tell() = 0;
};
