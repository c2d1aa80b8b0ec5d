#pragma once
#include <cstdint>
#include <memory>

#include "foundation/buffer.h"
#include "foundation/glib_object.h"
#include "foundation/lzss_matcher.h"
#include "foundation/ref_ptr.h"
#include "foundation/status.h"

// The LZSS codec behind every compressed format of the engine: a 4,096-byte ring that
// starts as zeros with the write position at 4,078, matches of 3 to 18 bytes that name an
// absolute ring position, and the length nibble of a match stored inverted. Groups are a
// flag byte (bit 0 first, 1 = literal) and up to eight items; there is no header or end mark.
//
// Every call resets the working state, so one object serves any number of calls. Buffers
// handed out through an output pointer are allocated with new[]; the caller delete[]s them.
class GLibLZSS : public GLibObject {
public:
    static constexpr uint32_t kRingSize = LzssMatcher::kRingSize;
    static constexpr uint32_t kMaxMatch = LzssMatcher::kMaxMatch;
    static constexpr uint32_t kMinMatch = LzssMatcher::kMinMatch;
    static constexpr uint32_t kRingStart = LzssMatcher::kRingStart;

    // Compresses into *out with *outSize as capacity; with allocate set the buffer is made
    // (twice the source size when *outSize is 0). *outSize receives the compressed size.
    // Fails when the output would exceed the capacity (a made buffer is freed); 1 for an
    // empty source, which leaves the outputs untouched.
    [[nodiscard]] GResult Encode(const uint8_t* src, uint32_t srcSize, uint8_t** out, uint32_t* outSize, bool allocate);
    // Compresses into a buffer of twice the source size (made when write is set; with write
    // clear it only counts). Returns 0, or 1 when a group would have reached the capacity:
    // the output then stops before that group. 1 with no output for an empty source.
    int EncodeBounded(const uint8_t* src, uint8_t** out, uint32_t srcSize, uint32_t* outSize, bool write);
    // What Encode would produce; 0 for an empty source.
    uint32_t GetEncodedSize(const uint8_t* src, uint32_t srcSize);

    // Expands the whole input. *outSize is the capacity; when it is 0 it is measured (with
    // allocate set) or the call fails. Fails on an empty input, an input that ends inside a
    // match, or output beyond the capacity. *outSize receives the bytes produced.
    [[nodiscard]] GResult Decode(const uint8_t* data, uint32_t dataSize, uint8_t** out, uint32_t* outSize, bool allocate);
    // Expands until exactly length bytes exist, even inside a match, and reports the input
    // bytes consumed (both bytes of a match begun count). The data may run on past the
    // compressed bytes. 1 for a length of 0; fails when the data ends first.
    [[nodiscard]] GResult DecodeLength(const uint8_t* data, uint32_t dataSize, uint8_t** out, uint32_t length, uint32_t* consumed,
                         bool allocate);
    // What Decode would produce; 0 for an input that ends inside a match.
    uint32_t GetDecodedSize(const uint8_t* data, uint32_t dataSize);

    // No input byte expands to more than this many output bytes (a two-byte match gives 18).
    static constexpr uint64_t kMaxExpansion = kMaxMatch / 2;

private:
    template <class Flush>
    void RunEncoder(const uint8_t* src, uint32_t srcSize, Flush&& flush);

    // Made by the first encoding: decoding needs none of it.
    std::unique_ptr<LzssMatcher> matcher_;
};

// The compressed form of a source in a new buffer of exactly its size.
ref_ptr<IGBuffer> LzssEncodeToBuffer(const uint8_t* src, uint32_t srcSize);
// The expansion of data in a new buffer, at most decodedSize bytes (measured when 0): the
// buffer holds exactly the bytes produced. Empty (no buffer) when the data is damaged,
// expands to more than decodedSize, or expands to nothing.
ref_ptr<IGBuffer> LzssDecodeToBuffer(const uint8_t* data, uint32_t dataSize, uint32_t decodedSize);
