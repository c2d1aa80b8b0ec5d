#pragma once
#include <cstdint>

#include "foundation/buffer.h"
#include "foundation/iunknown.h"
#include "foundation/ref_ptr.h"

// The typed data items of the configuration database. Each item reports its type code,
// and the code names the interface it implements.
enum CDBDataType : int32_t {
    kCDBNodeType = -1,  // a node entry in a database image, never an item
    kCDBLong = 1,
    kCDBLongArray = 2,
    kCDBString = 0x10,
    kCDBStringArray = 0x20,
    kCDBBinary = 0x100,
};

// Arrays grow to index + 1 when an element past the end is set or read; an index at or
// above this bound is refused instead, so a number from data cannot grow an array
// without limit.
inline constexpr int32_t kCDBMaxArrayCount = 1 << 20;

class IGCDBData : public IUnknown {
public:
    virtual const char* GetName() = 0;
    // Changes what the item reports (and what a save writes), not where its node keeps it.
    [[nodiscard]] virtual GResult SetName(const char* name) = 0;
    virtual int32_t GetType() = 0;
};

class IGCDBDataLong : public IGCDBData {
public:
    [[nodiscard]] virtual GResult SetValue(int32_t value) = 0;
    virtual int32_t GetValue() = 0;
};

class IGCDBDataString : public IGCDBData {
public:
    // Copies the text.
    [[nodiscard]] virtual GResult SetString(const char* text) = 0;
    virtual const char* GetString() = 0;
};

class IGCDBDataBinary : public IGCDBData {
public:
    // Shares the buffer (null empties the item).
    [[nodiscard]] virtual GResult SetBuffer(IGBuffer* buffer) = 0;
    // Holds a new buffer with a copy of the bytes.
    [[nodiscard]] virtual GResult SetBytes(const void* data, uint32_t size) = 0;
    // The general failure code and an empty reference when the item holds no buffer.
    [[nodiscard]] virtual GResult GetBuffer(ref_ptr<IGBuffer>& out) = 0;
    [[nodiscard]] virtual GResult GetBytes(const uint8_t** data, uint32_t* size) = 0;
    virtual uint32_t GetSize() = 0;
    virtual uint8_t* GetData() = 0;
};

class IGCDBDataLongArray : public IGCDBData {
public:
    // Both grow the array to index + 1 (new elements 0) when the index is past its end.
    [[nodiscard]] virtual GResult SetAt(int32_t value, int32_t index) = 0;
    virtual int32_t GetAt(int32_t index) = 0;
    virtual uint32_t GetCount() = 0;
};

class IGCDBDataStringArray : public IGCDBData {
public:
    // Both grow the array to index + 1 (new elements empty) when the index is past its end.
    [[nodiscard]] virtual GResult SetAt(const char* text, int32_t index) = 0;
    virtual const char* GetAt(int32_t index) = 0;
    virtual uint32_t GetCount() = 0;
};
