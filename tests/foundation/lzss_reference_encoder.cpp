/*
 * Compresses a byte block into LZSS groups: a flag byte followed by up to eight items, literals or
 * matches. Run moves an 18-byte lookahead at r through a 4096-byte ring. Add files the string at r
 * in a binary search tree and leaves the longest match found in matchLength_ and matchPosition_,
 * which Run reads for the next item. Remove takes a string out of the tree before its first byte
 * is overwritten.
 */
#include "lzss_reference_encoder.h"

#include <cstring>
#include <memory>

namespace {

class ReferenceEncoder {
public:
    std::vector<uint8_t> Run(const uint8_t* src, uint32_t srcSize);

private:
    static constexpr int kRing = 4096;
    static constexpr int kMax = 18;
    // One past the last ring index. left_ and parent_ have a spare slot here, so writes through an
    // empty link land harmlessly and need no test.
    static constexpr int kNil = kRing;

    void Add(int r);
    void Remove(int p);
    void Replace(int p, int q);

    // The first 17 bytes are repeated past the end, so a compare starting at 4095 runs on to index
    // 4112 without wrapping.
    uint8_t ring_[kRing + kMax - 1];
    uint16_t left_[kRing + 1];
    // Entries 4097 to 4352 are the 256 tree roots, one per first byte; a root has only a right
    // link.
    uint16_t right_[kRing + 257];
    uint16_t parent_[kRing + 1];
    int matchLength_ = 0;
    int matchPosition_ = 0;
};

// Descends the tree of the first byte comparing byte by byte; ties keep the higher
// node, and a full match takes the old node's place.
void ReferenceEncoder::Add(int r) {
    const uint8_t* key = &ring_[r];
    int p = kRing + 1 + key[0];
    left_[r] = right_[r] = kNil;
    matchLength_ = 0;
    int cmp = 1;
    for (;;) {
        uint16_t* next = cmp >= 0 ? &right_[p] : &left_[p];
        if (*next == kNil) {
            *next = uint16_t(r);
            parent_[r] = uint16_t(p);
            return;
        }
        p = *next;
        int i = 1;
        for (; i < kMax; ++i) {
            cmp = key[i] - ring_[p + i];
            if (cmp != 0) break;
        }
        if (i > matchLength_) {
            matchPosition_ = p;
            matchLength_ = i;
            if (i >= kMax) break;
        }
    }
    parent_[r] = parent_[p];
    left_[r] = left_[p];
    right_[r] = right_[p];
    parent_[left_[p]] = uint16_t(r);
    parent_[right_[p]] = uint16_t(r);
    Replace(p, r);
}

void ReferenceEncoder::Replace(int p, int q) {
    const int up = parent_[p];
    if (right_[up] == p) right_[up] = uint16_t(q);
    else left_[up] = uint16_t(q);
    parent_[p] = kNil;
}

void ReferenceEncoder::Remove(int p) {
    if (parent_[p] == kNil) return;
    int q;
    if (right_[p] == kNil) {
        q = left_[p];
    } else if (left_[p] == kNil) {
        q = right_[p];
    } else {
        // With two children, the largest node of the left subtree takes the place of p, which
        // keeps the order.
        q = left_[p];
        if (right_[q] != kNil) {
            do q = right_[q];
            while (right_[q] != kNil);
            right_[parent_[q]] = left_[q];
            parent_[left_[q]] = parent_[q];
            left_[q] = left_[p];
            parent_[left_[p]] = uint16_t(q);
        }
        right_[q] = right_[p];
        parent_[right_[p]] = uint16_t(q);
    }
    parent_[q] = parent_[p];
    Replace(p, q);
}

std::vector<uint8_t> ReferenceEncoder::Run(const uint8_t* src, uint32_t srcSize) {
    std::vector<uint8_t> out;
    for (int i = kRing + 1; i <= kRing + 256; ++i) right_[i] = kNil;
    for (int i = 0; i < kRing; ++i) parent_[i] = kNil;
    std::memset(ring_, 0, sizeof ring_);
    uint32_t in = 0;
    int s = 0;
    int r = kRing - kMax;
    int len = 0;
    for (; len < kMax && in < srcSize; ++len) ring_[r + len] = src[in++];
    if (len == 0) return out;
    for (int i = 1; i <= kMax; ++i) Add(r - i);
    Add(r);

    uint8_t group[17] = {0};
    int groupLen = 1;
    uint8_t mask = 1;
    do {
        if (matchLength_ > len) matchLength_ = len;
        if (matchLength_ <= 2) {
            matchLength_ = 1;
            group[0] |= mask;
            group[groupLen++] = ring_[r];
        } else {
            group[groupLen++] = uint8_t(matchPosition_);
            // Position 0xFEE with length 6 gives 0xEE, then 0xF0 | (3 ^ 0x0F) = 0xFC.
            group[groupLen++] = uint8_t(((matchPosition_ >> 4) & 0xF0) | ((matchLength_ - 3) ^ 0x0F));
        }
        mask = uint8_t(mask << 1);
        if (mask == 0) {
            out.insert(out.end(), group, group + groupLen);
            group[0] = 0;
            groupLen = 1;
            mask = 1;
        }
        // Saved because each Add below overwrites matchLength_.
        const int last = matchLength_;
        int i = 0;
        for (; i < last && in < srcSize; ++i) {
            // Must precede the write to ring_[s]: a string still in the tree would change under
            // its sort order.
            Remove(s);
            const uint8_t c = src[in++];
            ring_[s] = c;
            if (s < kMax - 1) ring_[s + kRing] = c;
            s = (s + 1) & (kRing - 1);
            r = (r + 1) & (kRing - 1);
            Add(r);
        }
        // The input has run out, so the lookahead shrinks instead of refilling; at zero there is
        // no string left to add.
        while (i++ < last) {
            Remove(s);
            s = (s + 1) & (kRing - 1);
            r = (r + 1) & (kRing - 1);
            if (--len) Add(r);
        }
    } while (len > 0);
    if (groupLen > 1) out.insert(out.end(), group, group + groupLen);
    return out;
}

}  // namespace

std::vector<uint8_t> ReferenceLzssEncode(const uint8_t* src, uint32_t srcSize) {
    // About 30 KB of state: keep it off the stack.
    auto encoder = std::make_unique<ReferenceEncoder>();
    return encoder->Run(src, srcSize);
}
