/*
 * Backs a byte buffer with one heap array that Alloc, Resize and Free each delete, so pointers
 * taken earlier from GetData die with it.
 */
#include "foundation/buffer.h"

#include <algorithm>
#include <cstring>

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"

GResult GLibBuffer::Alloc(uint32_t size) {
    (void)Free();  // infallible
    data_ = new uint8_t[size];
    size_ = size;
    return kGOk;
}

GResult GLibBuffer::Resize(uint32_t size) {
    auto* bytes = new uint8_t[size];
    // Growing from 4 to 10 copies 4 bytes and leaves the last 6 unset; shrinking to 3 copies 3.
    if (data_) std::memcpy(bytes, data_, std::min(size, size_));
    delete[] data_;
    data_ = bytes;
    size_ = size;
    return kGOk;
}

GResult GLibBuffer::Free() {
    delete[] data_;
    data_ = nullptr;
    size_ = 0;
    return kGOk;
}

ref_ptr<IGBuffer> NewBuffer() {
    ref_ptr<IGBuffer> buffer;
    (void)CreateInstance<IGBuffer>(kClassGLibBuffer, buffer);  // best-effort
    return buffer;
}

ref_ptr<IGBuffer> NewBufferWith(const void* data, uint32_t size) {
    ref_ptr<IGBuffer> buffer = NewBuffer();
    if (!buffer.IsValid()) return buffer;
    (void)buffer->Alloc(size);  // infallible
    // With size 0, data may be null.
    if (size) std::memcpy(buffer->GetData(), data, size);
    return buffer;
}
