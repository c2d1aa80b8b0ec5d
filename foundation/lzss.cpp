#include "foundation/lzss.h"

#include <algorithm>
#include <cstring>

namespace {

enum class End { Input, Length, Broken, Overflow };

struct Expansion {
    End end;
    uint64_t produced;
    uint32_t consumed;
};

constexpr uint64_t kUnbounded = UINT64_MAX;

// Copies one match. Output byte k went to ring position (4,078 + k) mod 4,096, so the
// ring is never kept: the byte at ring position pos is the output byte d back, where d is
// the ring distance from the write position (4,096 when they coincide), or a zero of the
// initial ring when that lies before the first output byte.
inline void CopyMatch(uint8_t* out, uint64_t op, uint32_t pos, uint64_t len) {
    const uint32_t r = uint32_t((GLibLZSS::kRingStart + op) & (GLibLZSS::kRingSize - 1));
    uint32_t d = (r - pos) & (GLibLZSS::kRingSize - 1);
    if (d == 0) d = GLibLZSS::kRingSize;
    uint8_t* dst = out + op;
    if (op >= d) {
        const uint8_t* src = dst - d;
        if (d >= len) {
            std::memcpy(dst, src, len);
        } else {
            for (uint64_t i = 0; i < len; ++i) dst[i] = src[i];  // overlaps what it produces
        }
        return;
    }
    for (uint64_t i = 0; i < len; ++i) {
        const int64_t from = int64_t(op + i) - int64_t(d);
        dst[i] = from >= 0 ? out[from] : 0;
    }
}

// The one decoding loop. Without out it only counts. It stops when the input is used up,
// when stopAt bytes exist, or on damage; it never writes at or past capacity.
Expansion Expand(const uint8_t* in, uint32_t inSize, uint8_t* out, uint64_t capacity, uint64_t stopAt) {
    uint32_t ip = 0;
    uint64_t op = 0;
    uint32_t flags = 0;
    for (;;) {
        if (op >= stopAt) return {End::Length, op, ip};
        flags >>= 1;
        if (!(flags & 0x100)) {
            // A flag byte that is the last byte of the input ends the data.
            if (ip + 1 >= inSize) return {End::Input, op, ip};
            flags = in[ip++] | 0xFF00u;
        }
        if (ip >= inSize) return {End::Input, op, ip};
        if (flags & 1) {
            if (op >= capacity) return {End::Overflow, op, ip};
            if (out) out[op] = in[ip];
            ++ip;
            ++op;
            continue;
        }
        if (ip + 1 >= inSize) return {End::Broken, op, ip};
        const uint32_t b0 = in[ip];
        const uint32_t b1 = in[ip + 1];
        ip += 2;
        const uint32_t pos = b0 | ((b1 & 0xF0) << 4);
        uint64_t len = (~b1 & 0x0F) + GLibLZSS::kMinMatch;
        if (len > stopAt - op) len = stopAt - op;
        if (len > capacity - op) return {End::Overflow, op, ip};
        if (out) CopyMatch(out, op, pos, len);
        op += len;
    }
}

}  // namespace

// The shared encoder; flush(group, length) hands out each whole group and returns false
// to stop before it.
template <class Flush>
void GLibLZSS::RunEncoder(const uint8_t* src, uint32_t srcSize, Flush&& flush) {
    if (!matcher_) matcher_ = std::make_unique_for_overwrite<LzssMatcher>();
    LzssMatcher& matcher = *matcher_;
    matcher.Start(src, srcSize);
    if (matcher.Lookahead() == 0) return;
    uint8_t group[1 + 8 * 2];
    group[0] = 0;
    uint32_t groupLen = 1;
    uint8_t mask = 1;
    do {
        int length = matcher.MatchLength();
        if (length > matcher.Lookahead()) length = matcher.Lookahead();
        if (length < int(kMinMatch)) {
            length = 1;
            group[0] |= mask;
            group[groupLen++] = matcher.Current();
        } else {
            const int position = matcher.MatchPosition();
            group[groupLen++] = uint8_t(position);
            group[groupLen++] = uint8_t(((position >> 4) & 0xF0) | ((length - int(kMinMatch)) ^ 0x0F));
        }
        mask = uint8_t(mask << 1);
        if (mask == 0) {
            if (!flush(group, groupLen)) return;
            group[0] = 0;
            groupLen = 1;
            mask = 1;
        }
        matcher.Advance(length);
    } while (matcher.Lookahead() > 0);
    if (groupLen > 1) flush(group, groupLen);
}

GResult GLibLZSS::Encode(const uint8_t* src, uint32_t srcSize, uint8_t** out, uint32_t* outSize, bool allocate) {
    if (srcSize == 0) return kGFalse;
    if (!out || !outSize) return kGFail;
    uint64_t capacity = *outSize;
    if (allocate && capacity == 0) capacity = 2ull * srcSize;
    uint8_t* dst = allocate ? new uint8_t[capacity] : *out;
    uint64_t size = 0;
    bool overflow = false;
    RunEncoder(src, srcSize, [&](const uint8_t* group, uint32_t n) {
        if (size + n > capacity) {
            overflow = true;
            return false;
        }
        std::memcpy(dst + size, group, n);
        size += n;
        return true;
    });
    if (overflow) {
        if (allocate) {
            delete[] dst;
            *out = nullptr;
        }
        return kGFail;
    }
    if (allocate) *out = dst;
    *outSize = uint32_t(size);
    return kGOk;
}

int GLibLZSS::EncodeBounded(const uint8_t* src, uint8_t** out, uint32_t srcSize, uint32_t* outSize, bool write) {
    if (outSize) *outSize = 0;
    if (srcSize == 0) return 1;
    const uint64_t capacity = 2ull * srcSize;
    uint8_t* dst = write ? new uint8_t[capacity] : nullptr;
    uint64_t size = 0;
    bool stopped = false;
    RunEncoder(src, srcSize, [&](const uint8_t* group, uint32_t n) {
        if (size + n >= capacity) {
            stopped = true;
            return false;
        }
        if (dst) std::memcpy(dst + size, group, n);
        size += n;
        return true;
    });
    if (write && out) *out = dst;
    else delete[] dst;
    if (outSize) *outSize = uint32_t(size);
    return stopped ? 1 : 0;
}

uint32_t GLibLZSS::GetEncodedSize(const uint8_t* src, uint32_t srcSize) {
    uint64_t size = 0;
    RunEncoder(src, srcSize, [&](const uint8_t*, uint32_t n) {
        size += n;
        return true;
    });
    return uint32_t(size);
}

GResult GLibLZSS::Decode(const uint8_t* data, uint32_t dataSize, uint8_t** out, uint32_t* outSize, bool allocate) {
    if (dataSize == 0 || !out || !outSize) return kGFail;
    uint64_t capacity = *outSize;
    if (capacity == 0) {
        if (!allocate) return kGFail;
        capacity = GetDecodedSize(data, dataSize);
    }
    if (!allocate && !*out) return kGFail;
    // Room beyond what the data can produce is never used; do not allocate it.
    if (allocate && capacity > kMaxExpansion * dataSize) capacity = kMaxExpansion * dataSize;
    uint8_t* dst = allocate ? new uint8_t[capacity] : *out;
    const Expansion result = Expand(data, dataSize, dst, capacity, kUnbounded);
    if (result.end != End::Input) {
        if (allocate) {
            delete[] dst;
            *out = nullptr;
        }
        return kGFail;
    }
    if (allocate) *out = dst;
    *outSize = uint32_t(result.produced);
    return kGOk;
}

GResult GLibLZSS::DecodeLength(const uint8_t* data, uint32_t dataSize, uint8_t** out, uint32_t length,
                               uint32_t* consumed, bool allocate) {
    if (length == 0) return kGFalse;
    // A length the data cannot produce fails before anything is allocated for it.
    if (!out || (!allocate && !*out) || length > kMaxExpansion * dataSize) return kGFail;
    uint8_t* dst = allocate ? new uint8_t[length] : *out;
    const Expansion result = Expand(data, dataSize, dst, length, length);
    if (result.end != End::Length) {
        if (allocate) {
            delete[] dst;
            *out = nullptr;
        }
        return kGFail;
    }
    if (allocate) *out = dst;
    if (consumed) *consumed = result.consumed;
    return kGOk;
}

uint32_t GLibLZSS::GetDecodedSize(const uint8_t* data, uint32_t dataSize) {
    const Expansion result = Expand(data, dataSize, nullptr, kUnbounded, kUnbounded);
    if (result.end != End::Input || result.produced > UINT32_MAX) return 0;
    return uint32_t(result.produced);
}

ref_ptr<IGBuffer> LzssEncodeToBuffer(const uint8_t* src, uint32_t srcSize) {
    // One pass into room for the worst case, a flag byte to every eight literals, then cut
    // to what was written: sizing first would run the whole encoder twice.
    const uint64_t worst = uint64_t(srcSize) + (uint64_t(srcSize) + 7) / 8;
    ref_ptr<IGBuffer> buffer = NewBuffer();
    if (!buffer.IsValid() || worst > UINT32_MAX) return {};
    uint32_t size = uint32_t(worst);
    (void)buffer->Alloc(size);  // infallible
    uint8_t* data = buffer->GetData();
    GLibLZSS codec;
    if (GFailed(codec.Encode(src, srcSize, &data, &size, false))) return {};
    if (size < worst) (void)buffer->Resize(size);  // infallible
    return buffer;
}

ref_ptr<IGBuffer> LzssDecodeToBuffer(const uint8_t* data, uint32_t dataSize, uint32_t decodedSize) {
    GLibLZSS codec;
    if (decodedSize == 0) decodedSize = codec.GetDecodedSize(data, dataSize);
    // Room beyond what the data can produce is never used; do not allocate it.
    const uint32_t capacity = uint32_t(std::min<uint64_t>(decodedSize, GLibLZSS::kMaxExpansion * dataSize));
    ref_ptr<IGBuffer> buffer = NewBuffer();
    if (!buffer.IsValid() || capacity == 0) return {};
    (void)buffer->Alloc(capacity);  // infallible
    uint8_t* out = buffer->GetData();
    uint32_t produced = capacity;
    if (codec.Decode(data, dataSize, &out, &produced, false) != kGOk) return {};
    if (produced < capacity) (void)buffer->Resize(produced);  // infallible
    return buffer;
}
