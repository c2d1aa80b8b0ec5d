#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

// Which two-byte prefixes the LZSS window's strings start with, and for each one in use
// its last string in key order. The matcher keeps the entries right; this stores them
// and finds the nearest prefix in use below another.
class LzssPrefixIndex {
public:
    static int Of(uint8_t first, uint8_t second) { return first << 8 | second; }

    // Marks every prefix unused. The last string of an unused prefix is never read.
    void Clear() { std::memset(used_, 0, sizeof used_); }
    bool Used(int prefix) const { return used_[prefix >> 6] >> (prefix & 63) & 1; }
    uint16_t Last(int prefix) const { return last_[prefix]; }
    void SetLast(int prefix, uint16_t node) {
        used_[prefix >> 6] |= uint64_t(1) << (prefix & 63);
        last_[prefix] = node;
    }
    void Free(int prefix) { used_[prefix >> 6] &= ~(uint64_t(1) << (prefix & 63)); }

    // The greatest prefix in use below this one with the same first byte, or -1.
    int UsedBelow(int prefix) const {
        int word = prefix >> 6;
        const int firstWord = prefix >> 8 << 2;
        uint64_t bits = used_[word] & ((uint64_t(1) << (prefix & 63)) - 1);
        while (bits == 0) {
            if (word == firstWord) return -1;
            bits = used_[--word];
        }
        return word << 6 | (63 - std::countl_zero(bits));
    }

private:
    static constexpr int kPrefixes = 1 << 16;

    uint64_t used_[kPrefixes / 64];
    uint16_t last_[kPrefixes];
};
