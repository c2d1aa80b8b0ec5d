#pragma once
#include <cstdint>

#include "foundation/iunknown.h"
#include "foundation/ref_ptr.h"

// A growable byte buffer that carries binary data between parts of the engine.
class IGBuffer : public IUnknown {
public:
    // Replaces the bytes with size new ones; contents unspecified. Returns 0.
    [[nodiscard]] virtual GResult Alloc(uint32_t size) = 0;
    // Keeps the first min(old, new) bytes. Returns 0.
    [[nodiscard]] virtual GResult Resize(uint32_t size) = 0;
    [[nodiscard]] virtual GResult Free() = 0;
    // Null while empty.
    virtual uint8_t* GetData() = 0;
    virtual uint32_t GetSize() = 0;
};

class GLibBuffer : public GLibUnknown<IGBuffer> {
public:
    GLibBuffer() = default;
    GLibBuffer(const GLibBuffer&) = delete;
    GLibBuffer& operator=(const GLibBuffer&) = delete;
    ~GLibBuffer() override { (void)Free(); }  // teardown

    [[nodiscard]] GResult Alloc(uint32_t size) override;
    [[nodiscard]] GResult Resize(uint32_t size) override;
    [[nodiscard]] GResult Free() override;
    uint8_t* GetData() override { return data_; }
    uint32_t GetSize() override { return size_; }

private:
    uint8_t* data_ = nullptr;
    uint32_t size_ = 0;
};

// A new empty buffer made through the interface manager by the buffer's class GUID;
// empty when the class is not registered.
ref_ptr<IGBuffer> NewBuffer();
// NewBuffer with size bytes copied from data; empty when no buffer could be made.
ref_ptr<IGBuffer> NewBufferWith(const void* data, uint32_t size);
