#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/glib_object.h"

// A 16-byte class or instance identifier with the engine's 32-bit hash.
// The hash only picks a bucket: equality compares all sixteen bytes.
class GLibGUID : public GLibObject {
public:
    GLibGUID() { Set(Bytes{}); }
    constexpr GLibGUID(uint32_t d1, uint16_t d2, uint16_t d3, std::array<uint8_t, 8> d4)
        : bytes_{uint8_t(d1), uint8_t(d1 >> 8), uint8_t(d1 >> 16), uint8_t(d1 >> 24),
                 uint8_t(d2), uint8_t(d2 >> 8), uint8_t(d3), uint8_t(d3 >> 8),
                 d4[0], d4[1], d4[2], d4[3], d4[4], d4[5], d4[6], d4[7]},
          hash_(ComputeHash(bytes_)) {}

    // Declared so that GUID constants can be constexpr.
    constexpr ~GLibGUID() override {}

    using Bytes = std::array<uint8_t, 16>;

    void Set(const Bytes& bytes) {
        bytes_ = bytes;
        hash_ = ComputeHash(bytes_);
    }
    const Bytes& GetBytes() const { return bytes_; }
    uint32_t GetHash() const { return hash_; }

    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
    std::string ToString() const;
    // Parses the braced form (braces optional); false on malformed text.
    static bool Parse(const std::string& text, GLibGUID& out);

    constexpr bool operator==(const GLibGUID& other) const { return hash_ == other.hash_ && bytes_ == other.bytes_; }
    constexpr bool operator!=(const GLibGUID& other) const { return !(*this == other); }

    static constexpr uint32_t ComputeHash(const Bytes& g) {
        const uint32_t d1 = uint32_t(g[0]) | uint32_t(g[1]) << 8 | uint32_t(g[2]) << 16 | uint32_t(g[3]) << 24;
        const uint32_t d2 = uint32_t(g[4]) | uint32_t(g[5]) << 8;
        const uint32_t d3 = uint32_t(g[6]) | uint32_t(g[7]) << 8;
        uint32_t h = (uint32_t(g[12]) + g[8]) << 8;
        h = (h + g[13] + g[9] + d2) << 8;
        h = (h + g[14] + g[10]) << 8;
        return h + g[15] + g[11] + d3 + d1;
    }

private:
    Bytes bytes_{};
    uint32_t hash_ = 0;
};

struct GLibGUIDHash {
    size_t operator()(const GLibGUID& g) const { return g.GetHash(); }
};
