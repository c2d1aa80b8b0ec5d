#pragma once
#include <cstddef>
#include <cstdint>

// A fuzzer's input read as a run of small choices; past its end every choice is 0, so
// that any input, also an empty one, makes whole cases.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(data ? size : 0) {}

    bool Empty() const { return at_ >= size_; }
    uint32_t Below(uint32_t count) { return (at_ < size_ ? data_[at_++] : 0u) % count; }
    bool Flag() { return Below(2) != 0; }
    template <class T, size_t N>
    const T& Pick(const T (&table)[N]) {
        return table[Below(uint32_t(N))];
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};
