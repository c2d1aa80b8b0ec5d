#include "foundation/lzss_matcher.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

inline uint64_t LoadBE64(const uint8_t* p) {
    static_assert(std::endian::native == std::endian::little);
    uint64_t x;
    std::memcpy(&x, p, 8);
    return __builtin_bswap64(x);
}

}  // namespace

// Everything up to Start is defined inline so that it folds into the window loop: in the
// position-independent library build, plain out-of-line members would stay calls.

inline void LzssMatcher::SetByte(int pos, uint8_t value) {
    ring_[pos] = value;
    if (pos < int(kMaxMatch) - 1) ring_[pos + kRingSize] = value;
}

inline LzssMatcher::Key LzssMatcher::KeyAt(int p) const {
    return {LoadBE64(&ring_[p + 1]), LoadBE64(&ring_[p + 9]), ring_[p + 17]};
}

inline int LzssMatcher::Compare(const Key& key, int p) const {
    const uint64_t high = LoadBE64(&ring_[p + 1]);
    if (high != key.high) return key.high > high ? 1 : -1;
    const uint64_t low = LoadBE64(&ring_[p + 9]);
    if (low != key.low) return key.low > low ? 1 : -1;
    const uint8_t last = ring_[p + 17];
    return (key.last > last) - (key.last < last);
}

inline int LzssMatcher::Compare(const Key& key, int p, int& common) const {
    // In the exclusive or of two words the first differing byte is the highest set one.
    const uint64_t high = LoadBE64(&ring_[p + 1]);
    if (high != key.high) {
        common = 1 + std::countl_zero(high ^ key.high) / 8;
        return key.high > high ? 1 : -1;
    }
    const uint64_t low = LoadBE64(&ring_[p + 9]);
    if (low != key.low) {
        common = 9 + std::countl_zero(low ^ key.low) / 8;
        return key.low > low ? 1 : -1;
    }
    const uint8_t last = ring_[p + 17];
    common = last == key.last ? int(kMaxMatch) : int(kMaxMatch) - 1;
    return (key.last > last) - (key.last < last);
}

inline int LzssMatcher::Shared(const Key& key, int p) const {
    int common;
    Compare(key, p, common);
    return common;
}

inline void LzssMatcher::Link(int before, int r, int after) {
    next_[before] = uint16_t(r);
    prev_[r] = uint16_t(before);
    next_[r] = uint16_t(after);
    prev_[after] = uint16_t(r);
}

// The strings at r - 1 and r overlap in all but one byte, and so do those at b and b + 1
// for any node b. When b is the lower neighbour of r - 1 in the order, the strings at b
// and r - 1 differ first somewhere after their shared first byte, so those at b + 1 and r
// differ first one byte earlier, the same way round: b + 1 is below r. Likewise the upper
// neighbour moved on is above r. Either one is in r's order when its first byte is r's,
// and as a rule it stands right beside r there. (All these strings are in the order, so
// none of their bytes has been overwritten since they went in.)
//
// Forced inline: left to itself the compiler calls it, and the call costs a tenth of the
// time on text.
[[gnu::always_inline]] inline LzssMatcher::Place LzssMatcher::PlaceNearNeighbours(int r, const Key& key,
                                                                                 int maxSteps) {
    const int before = (r - 1) & kMask;
    const int below = prev_[before];
    if (below == kNil) return kNotFound;
    const uint8_t first = ring_[r];
    const auto ours = [&](int p) { return InOrder(p) && ring_[p] == first; };
    const int above = next_[before];
    const int aboveMoved = above < int(kRingSize) ? (above + 1) & kMask : int(kNil);
    if (below < int(kRingSize) && ours((below + 1) & kMask)) {
        const Place place = ScanToKey<true>((below + 1) & kMask, aboveMoved, key, maxSteps);
        if (place.found) return place;
    }
    if (aboveMoved != kNil && ours(aboveMoved)) return ScanToKey<false>(aboveMoved, kNil, key, maxSteps);
    return kNotFound;
}

template <bool kUpward>
inline LzssMatcher::Place LzssMatcher::ScanToKey(int from, int bound, const Key& key, int maxSteps) {
    int x = from;
    int n;
    int steps = 0;
    for (;; ++steps) {
        n = kUpward ? next_[x] : prev_[x];
        // The root slot ends the list: the key is beyond every node.
        if (n >= int(kRingSize) || n == bound) break;
        const int order = Compare(key, n);
        if (order == 0) {
            lapSteps_ += steps;
            return {true, kNil, kNil, n};
        }
        if (kUpward ? order < 0 : order > 0) break;
        if (steps == maxSteps) {
            lapSteps_ += steps;
            return kNotFound;
        }
        x = n;
    }
    lapSteps_ += steps;
    return kUpward ? Place{true, x, n, kNil} : Place{true, n, x, kNil};
}

inline void LzssMatcher::AddToTree(int r, bool wantMatch) {
    child_[r][kLeft] = child_[r][kRight] = kNil;
    const Key key = KeyAt(r);
    if (!wantMatch) {
        const Place place = PlaceNearNeighbours(r, key, kMaxTreeScan);
        if (place.found) return HangAt(r, place);
    }
    InsertFromRoot(r, key);
}

// The classic descent. The nodes where it last turned right and left are the key's
// neighbours in the order.
inline void LzssMatcher::InsertFromRoot(int r, const Key& key) {
    const int root = kRoot + ring_[r];
    int p = root;
    int side = kRight;
    int below = root;
    int above = root;
    int best = 0;
    int bestPosition = 0;
    for (;;) {
        const int next = child_[p][side];
        if (next == kNil) {
            child_[p][side] = uint16_t(r);
            parent_[r] = uint16_t(p);
            Link(below, r, above);
            break;
        }
        p = next;
        int common;
        const int order = Compare(key, p, common);
        if (common > best) {
            best = common;
            bestPosition = p;
        }
        if (order == 0) {
            TakePlace(p, r);
            break;
        }
        side = order > 0 ? kRight : kLeft;
        below = order > 0 ? p : below;
        above = order > 0 ? above : p;
    }
    matchLength_ = best;
    matchPosition_ = bestPosition;
}

inline void LzssMatcher::HangAt(int r, const Place& place) {
    // The newest occurrence replaces the old, as in the descent.
    if (place.equal != kNil) return TakePlace(place.equal, r);
    // A lower neighbour without a right child takes the node there; otherwise the upper
    // neighbour has no left child. With neither, the tree is empty and both are the root
    // slot.
    int parent;
    int side;
    if (place.below < int(kRingSize) && child_[place.below][kRight] == kNil) {
        parent = place.below;
        side = kRight;
    } else if (place.above < int(kRingSize)) {
        parent = place.above;
        side = kLeft;
    } else {
        parent = place.below;
        side = kRight;
    }
    child_[parent][side] = uint16_t(r);
    parent_[r] = uint16_t(parent);
    Link(place.below, r, place.above);
}

// r takes old's place in the tree and in the order; old leaves.
inline void LzssMatcher::TakePlace(int old, int r) {
    parent_[r] = parent_[old];
    child_[r][kLeft] = child_[old][kLeft];
    child_[r][kRight] = child_[old][kRight];
    parent_[child_[old][kLeft]] = uint16_t(r);
    parent_[child_[old][kRight]] = uint16_t(r);
    ReplaceChild(old, r);
    Link(prev_[old], r, next_[old]);
    prev_[old] = kNil;
}

// Makes q take p's place under p's parent.
inline void LzssMatcher::ReplaceChild(int p, int q) {
    // Indexed by the comparison rather than branching on it: either side is as likely.
    uint16_t* sides = child_[parent_[p]];
    sides[sides[kRight] == p ? kRight : kLeft] = uint16_t(q);
}

inline void LzssMatcher::RemoveFromTree(int p) {
    if (!InOrder(p)) return;
    const int left = child_[p][kLeft];
    const int right = child_[p][kRight];
    int q;
    if (right == kNil) {
        q = left;
    } else if (left == kNil) {
        q = right;
    } else {
        // The greatest node of the left subtree is p's predecessor in the order.
        q = prev_[p];
        if (q != left) {
            const int up = parent_[q];
            child_[up][kRight] = child_[q][kLeft];
            parent_[child_[q][kLeft]] = uint16_t(up);
            child_[q][kLeft] = uint16_t(left);
            parent_[left] = uint16_t(q);
        }
        child_[q][kRight] = uint16_t(right);
        parent_[right] = uint16_t(q);
    }
    parent_[q] = parent_[p];
    ReplaceChild(p, q);
    next_[prev_[p]] = next_[p];
    prev_[next_[p]] = prev_[p];
    prev_[p] = kNil;
}

// Without trees the match is read off the new string's neighbours in the order.
inline void LzssMatcher::AddToOrder(int r, bool wantMatch) {
    const int prefix = PrefixAt(r);
    const Key key = KeyAt(r);
    Place place = PlaceNearNeighbours(r, key, kMaxOrderScan);
    if (!place.found) {
        if (!prefixes_.Used(prefix)) return AddFirstOfPrefix(r, prefix);
        place = PlaceByPrefix(prefix, key);
    }
    if (place.equal != kNil) {
        // The newest occurrence replaces the old, as in the trees.
        const int old = place.equal;
        Link(prev_[old], r, next_[old]);
        prev_[old] = kNil;
        age_[r] = age_[old];
        if (prefixes_.Last(prefix) == old) prefixes_.SetLast(prefix, uint16_t(r));
        matchLength_ = kMaxMatch;
        matchPosition_ = old;
        return;
    }
    Link(place.below, r, place.above);
    age_[r] = nextAge_++;
    if (!HasPrefix(place.above, prefix)) prefixes_.SetLast(prefix, uint16_t(r));
    if (!wantMatch) return;
    // The neighbours share the most with r; a neighbour with r's prefix shares two bytes.
    const int length = std::max(HasPrefix(place.below, prefix) ? Shared(key, place.below) : 0,
                                HasPrefix(place.above, prefix) ? Shared(key, place.above) : 0);
    matchLength_ = length;
    if (length >= kMinMatch) matchPosition_ = OldestSharing(r, key, length);
}

// A string whose prefix no other string has goes right after the last string of the
// nearest lower prefix, and matches no more than its first byte.
inline void LzssMatcher::AddFirstOfPrefix(int r, int prefix) {
    const int lower = prefixes_.UsedBelow(prefix);
    const int below = lower < 0 ? kRoot + ring_[r] : prefixes_.Last(lower);
    Link(below, r, next_[below]);
    age_[r] = nextAge_++;
    prefixes_.SetLast(prefix, uint16_t(r));
    matchLength_ = 0;
}

// A walk down from the last string with the prefix.
inline LzssMatcher::Place LzssMatcher::PlaceByPrefix(int prefix, const Key& key) {
    int below = prefixes_.Last(prefix);
    int order = 1;
    int steps = 0;
    while (HasPrefix(below, prefix) && (order = Compare(key, below)) < 0) {
        below = prev_[below];
        ++steps;
    }
    lapSteps_ += steps;
    if (order == 0) return {true, kNil, kNil, below};
    return {true, below, next_[below], kNil};
}

inline int LzssMatcher::OldestSharing(int r, const Key& key, int length) {
    int oldest = kNil;
    const auto consider = [&](int n) {
        if (oldest == kNil || age_[n] < age_[oldest]) oldest = n;
        ++lapSteps_;
    };
    for (int n = prev_[r]; n < int(kRingSize) && Shared(key, n) >= length; n = prev_[n]) consider(n);
    for (int n = next_[r]; n < int(kRingSize) && Shared(key, n) >= length; n = next_[n]) consider(n);
    return oldest;
}

inline void LzssMatcher::RemoveFromOrder(int p) {
    const int below = prev_[p];
    if (below == kNil) return;
    prev_[p] = kNil;
    const int above = next_[p];
    // With both neighbours younger p has two children in the tree, and its predecessor
    // takes its place there. A root slot is never younger. Kept free of branches: which
    // way it goes is a coin toss.
    const uint64_t age = age_[p];
    const uint64_t belowAge = age_[below];
    const bool passes = (belowAge > age) & (age_[above] > age);
    age_[below] = passes ? age : belowAge;
    next_[below] = uint16_t(above);
    prev_[above] = uint16_t(below);
    // p was the last string of its prefix unless the next one shares it; asking the
    // order rather than the index keeps clear of the index's large table.
    const int prefix = PrefixAt(p);
    if (HasPrefix(above, prefix)) return;
    if (HasPrefix(below, prefix)) {
        prefixes_.SetLast(prefix, uint16_t(below));
    } else {
        prefixes_.Free(prefix);
    }
}

// Drops the trees: their links go stale, and the index learns the last string of every
// prefix in use. The trees keep no ages, and need none: numbering the nodes root first
// gives ages that make the same treap, and new strings are numbered on from there.
void LzssMatcher::DropTrees() {
    uint16_t pending[kRingSize];
    nextAge_ = 1;
    for (int root = kRoot; root < kNodes; ++root) {
        int count = 0;
        if (child_[root][kRight] != kNil) pending[count++] = child_[root][kRight];
        while (count > 0) {
            const int n = pending[--count];
            age_[n] = nextAge_++;
            for (const int child : child_[n]) {
                if (child != kNil) pending[count++] = uint16_t(child);
            }
        }
    }
    prefixes_.Clear();
    for (int root = kRoot; root < kNodes; ++root) {
        for (int n = next_[root]; n != root; n = next_[n]) prefixes_.SetLast(PrefixAt(n), uint16_t(n));
    }
    trees_ = false;
}

// Builds each tree from its order and ages in one pass, keeping the right spine of what
// is built so far on a stack: a node takes the younger part of the spine as its left
// subtree and hangs right of the rest.
void LzssMatcher::BuildTrees() {
    uint16_t spine[kRingSize];
    for (int root = kRoot; root < kNodes; ++root) {
        child_[root][kRight] = kNil;
        int depth = 0;
        for (int n = next_[root]; n != root; n = next_[n]) {
            int left = kNil;
            while (depth > 0 && age_[spine[depth - 1]] > age_[n]) left = spine[--depth];
            child_[n][kLeft] = uint16_t(left);
            parent_[left] = uint16_t(n);
            child_[n][kRight] = kNil;
            const int up = depth > 0 ? spine[depth - 1] : root;
            child_[up][kRight] = uint16_t(n);
            parent_[n] = uint16_t(up);
            spine[depth++] = uint16_t(n);
        }
    }
    trees_ = true;
}

void LzssMatcher::Weigh() {
    if (WalksTooLong()) {
        // The walks cost more than the trees would: back to them, and wait longer before
        // the next try without.
        BuildTrees();
        wait_ = nextWait_;
        nextWait_ = std::min(2 * nextWait_, kMaxWait);
        lapPositions_ = lapSteps_ = 0;
        return;
    }
    if (!trees_) {
        nextWait_ = kFirstWait;
    } else if (wait_ > 0) {
        --wait_;
    } else {
        DropTrees();
    }
    lapPositions_ = lapSteps_ = 0;
}

void LzssMatcher::Start(const uint8_t* src, uint32_t srcSize) {
    std::memset(ring_, 0, sizeof ring_);
    for (int root = kRoot; root < kNodes; ++root) {
        prev_[root] = next_[root] = uint16_t(root);
        age_[root] = 0;
    }
    for (uint32_t i = 0; i < kRingSize; ++i) prev_[i] = kNil;
    trees_ = false;
    prefixes_.Clear();
    nextAge_ = 1;
    lapPositions_ = lapSteps_ = 0;
    wait_ = 0;
    nextWait_ = kFirstWait;
    src_ = src;
    srcSize_ = srcSize;
    in_ = 0;
    s_ = 0;
    r_ = kRingStart;
    lookahead_ = 0;
    matchLength_ = matchPosition_ = 0;
    for (; lookahead_ < int(kMaxMatch) && in_ < srcSize; ++lookahead_) SetByte(r_ + lookahead_, src[in_++]);
    if (lookahead_ == 0) return;
    for (int i = 1; i <= int(kMaxMatch); ++i) AddToOrder(r_ - i, false);
    AddToOrder(r_, true);
}

template <bool kTrees>
inline void LzssMatcher::Pass(int count) {
    // Kept in locals: every ring store could otherwise alias them.
    const uint8_t* const src = src_;
    const uint32_t srcSize = srcSize_;
    uint32_t in = in_;
    int s = s_;
    int r = r_;
    int i = 0;
    const auto remove = [this](int p) {
        if constexpr (kTrees) RemoveFromTree(p);
        else RemoveFromOrder(p);
    };
    const auto add = [this](int p, bool wantMatch) {
        if constexpr (kTrees) AddToTree(p, wantMatch);
        else AddToOrder(p, wantMatch);
    };
    for (; i < count && in < srcSize; ++i) {
        remove(s);
        SetByte(s, src[in++]);
        s = (s + 1) & kMask;
        r = (r + 1) & kMask;
        add(r, i == count - 1);
    }
    int lookahead = lookahead_;
    while (i++ < count) {
        remove(s);
        s = (s + 1) & kMask;
        r = (r + 1) & kMask;
        if (--lookahead) add(r, i == count);
    }
    in_ = in;
    s_ = s;
    r_ = r;
    lookahead_ = lookahead;
}

void LzssMatcher::Advance(int count) {
    trees_ ? Pass<true>(count) : Pass<false>(count);
    lapPositions_ += count;
    if (lapPositions_ >= kLap || WalksTooLong()) Weigh();
}
