#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// The engine's file formats are little-endian fields read and written one by one,
// never by copying a struct. Readers check every field against what is left, so a
// short or damaged input gives a failed read instead of a read past its end.

inline uint16_t LoadLE16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

inline void StoreLE16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

inline uint32_t LoadLE32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline void StoreLE32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

// Reads fields from a byte range it does not own. Once a read fails the reader stays
// failed and every later read fails too, so a caller may check once after a run of reads.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool ReadU32(uint32_t& value) {
        if (!Take(4)) return false;
        value = LoadLE32(data_ + pos_ - 4);
        return true;
    }
    bool ReadI32(int32_t& value) {
        uint32_t raw;
        if (!ReadU32(raw)) return false;
        value = static_cast<int32_t>(raw);
        return true;
    }
    // Hands out a pointer into the range instead of copying.
    bool ReadBytes(size_t count, const uint8_t*& bytes) {
        if (!Take(count)) return false;
        bytes = data_ + pos_ - count;
        return true;
    }
    bool Skip(size_t count) { return Take(count); }

    size_t Position() const { return pos_; }
    size_t Remaining() const { return size_ - pos_; }
    bool Failed() const { return failed_; }

private:
    bool Take(size_t count) {
        if (failed_ || count > size_ - pos_) {
            failed_ = true;
            return false;
        }
        pos_ += count;
        return true;
    }

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    bool failed_ = false;
};

// Appends fields to a byte vector; Patch rewrites a field already written.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}

    void U32(uint32_t value) {
        uint8_t b[4];
        StoreLE32(b, value);
        out_.insert(out_.end(), b, b + 4);
    }
    void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
    void Bytes(const void* data, size_t count) {
        const auto* p = static_cast<const uint8_t*>(data);
        out_.insert(out_.end(), p, p + count);
    }
    void Byte(uint8_t value) { out_.push_back(value); }
    void PatchU32(size_t offset, uint32_t value) { StoreLE32(out_.data() + offset, value); }

    size_t Size() const { return out_.size(); }

private:
    std::vector<uint8_t>& out_;
};
