#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/pixel_kernel_table.h"
#include "kernels/kernel_library.h"

// The kernel table with its lookup tables, made on the first input and kept for the run.
inline void EnsureFuzzKernels() {
    static const bool ready = [] {
        SetupPixelKernels();
        RegisterAdditionalKernels();
        return true;
    }();
    (void)ready;
}

// Takes little-endian header fields off the front of a fuzz input (past its end they read
// as 0); the rest is the coded data.
class FuzzFields {
public:
    FuzzFields(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    uint32_t Take(int bytes) {
        uint32_t value = 0;
        for (int i = 0; i < bytes; ++i, ++at_)
            if (at_ < size_) value |= uint32_t(data_[at_]) << (8 * i);
        return value;
    }
    // The next n bytes as a buffer of exactly that size (zeros past the input's end).
    std::vector<uint8_t> TakeBytes(size_t n) {
        std::vector<uint8_t> bytes(n);
        for (uint8_t& b : bytes) b = uint8_t(Take(1));
        return bytes;
    }
    std::vector<uint8_t> Rest() const {
        return at_ < size_ ? std::vector<uint8_t>(data_ + at_, data_ + size_) : std::vector<uint8_t>();
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};
