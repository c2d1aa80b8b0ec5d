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

inline void LzssMatcher::AddToTree(int r, bool wantMatch) {
    child_[r][kLeft] = child_[r][kRight] = kNil;
    const Key key = KeyAt(r);
    if (!wantMatch && InsertNearNeighbours(r, key)) return;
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

// The strings at r - 1 and r overlap in all but one byte, and so do those at b and b + 1
// for any node b. When b is the lower neighbour of r - 1 in the order, the strings at b
// and r - 1 differ first somewhere after their shared first byte, so those at b + 1 and r
// differ first one byte earlier, the same way round: b + 1 is below r. Likewise the upper
// neighbour moved on is above r. Either one is in r's tree when its first byte is r's,
// and as a rule it stands right beside r there. (All these strings are in the trees, so
// none of their bytes has been overwritten since they went in.)
inline bool LzssMatcher::InsertNearNeighbours(int r, const Key& key) {
    const int before = (r - 1) & kMask;
    if (parent_[before] == kNil) return false;
    const uint8_t first = ring_[r];
    const auto inTree = [&](int p) { return parent_[p] != kNil && ring_[p] == first; };
    const int below = prev_[before];
    const int above = next_[before];
    const int aboveMoved = above < int(kRingSize) ? (above + 1) & kMask : int(kNil);
    if (below < int(kRingSize) && inTree((below + 1) & kMask) &&
        InsertByScan<true>(r, (below + 1) & kMask, aboveMoved, key)) {
        return true;
    }
    return aboveMoved != kNil && inTree(aboveMoved) && InsertByScan<false>(r, aboveMoved, kNil, key);
}

// Scans the list from a node below the key (upward) or above it (downward) to the key's
// neighbours and hangs the new node where a descent from the root would have put it.
// Meeting bound, a node known to lie beyond the key, ends the scan without comparing.
template <bool kUpward>
inline bool LzssMatcher::InsertByScan(int r, int from, int bound, const Key& key) {
    const int root = kRoot + ring_[r];
    int x = from;
    int n;
    for (int steps = 0;; ++steps) {
        n = kUpward ? next_[x] : prev_[x];
        // The root slot ends the list: the key is beyond every node.
        if (n == root || n == bound) break;
        const int order = Compare(key, n);
        if (order == 0) {
            // The newest occurrence replaces the old, as in the descent.
            TakePlace(n, r);
            return true;
        }
        if (kUpward ? order < 0 : order > 0) break;
        if (steps == kMaxScan) return false;
        x = n;
    }
    const int below = kUpward ? x : n;
    const int above = kUpward ? n : x;
    // A lower neighbour without a right child takes the node there; otherwise the upper
    // neighbour has no left child. With neither, the tree is empty.
    int parent;
    int side;
    if (below != root && child_[below][kRight] == kNil) {
        parent = below;
        side = kRight;
    } else if (above != root) {
        parent = above;
        side = kLeft;
    } else {
        parent = root;
        side = kRight;
    }
    child_[parent][side] = uint16_t(r);
    parent_[r] = uint16_t(parent);
    Link(below, r, above);
    return true;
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
}

// Makes q take p's place under p's parent, and unlinks p from the tree.
inline void LzssMatcher::ReplaceChild(int p, int q) {
    // Indexed by the comparison rather than branching on it: either side is as likely.
    uint16_t* sides = child_[parent_[p]];
    sides[sides[kRight] == p ? kRight : kLeft] = uint16_t(q);
    parent_[p] = kNil;
}

inline void LzssMatcher::Link(int before, int r, int after) {
    next_[before] = uint16_t(r);
    prev_[r] = uint16_t(before);
    next_[r] = uint16_t(after);
    prev_[after] = uint16_t(r);
}

inline void LzssMatcher::RemoveFromTree(int p) {
    if (parent_[p] == kNil) return;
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
}

// Without trees a string goes into the order of its first byte after a walk down from the
// last string with its prefix, if any, and the match is read off its new neighbours.
inline void LzssMatcher::AddToOrder(int r, bool wantMatch) {
    const int prefix = PrefixAt(r);
    // Any value but kNil marks r as in the order.
    parent_[r] = uint16_t(kRoot);
    if (!prefixes_.Used(prefix)) {
        const int lower = prefixes_.UsedBelow(prefix);
        const int below = lower < 0 ? kRoot + ring_[r] : prefixes_.Last(lower);
        const int above = next_[below];
        Link(below, r, above);
        age_[r] = nextAge_++;
        prefixes_.SetLast(prefix, uint16_t(r));
        // Only the first byte, if anything, matches.
        matchLength_ = below == above ? 0 : 1;
        return;
    }
    const Key key = KeyAt(r);
    int below = prefixes_.Last(prefix);
    int order = 1;
    while (HasPrefix(below, prefix) && (order = Compare(key, below)) < 0) {
        below = prev_[below];
        ++lapSteps_;
    }
    if (order == 0) {
        // The newest occurrence replaces the old, as in the trees.
        const int old = below;
        Link(prev_[old], r, next_[old]);
        age_[r] = age_[old];
        parent_[old] = kNil;
        if (prefixes_.Last(prefix) == old) prefixes_.SetLast(prefix, uint16_t(r));
        matchLength_ = kMaxMatch;
        matchPosition_ = old;
        return;
    }
    const int above = next_[below];
    Link(below, r, above);
    age_[r] = nextAge_++;
    if (!HasPrefix(above, prefix)) prefixes_.SetLast(prefix, uint16_t(r));
    if (!wantMatch) return;
    // The neighbours share the most with r; the neighbour with r's prefix shares two bytes.
    const int length = std::max(HasPrefix(below, prefix) ? Shared(key, below) : 0,
                                HasPrefix(above, prefix) ? Shared(key, above) : 0);
    matchLength_ = length;
    if (length >= kMinMatch) matchPosition_ = OldestSharing(r, key, length);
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
    if (parent_[p] == kNil) return;
    parent_[p] = kNil;
    const int below = prev_[p];
    const int above = next_[p];
    // With both neighbours younger p has two children in the tree, and its predecessor
    // takes its place there.
    if (below < int(kRingSize) && above < int(kRingSize) && age_[below] > age_[p] && age_[above] > age_[p]) {
        age_[below] = age_[p];
    }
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
    nextAge_ = 0;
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

void LzssMatcher::Weigh(int count) {
    lapPositions_ += count;
    if (trees_) {
        if (matchLength_ < 2) ++lapNewPrefixes_;
    } else if (lapSteps_ > kLap) {
        // The walks cost more than the trees would: back to them, and wait longer before
        // the next try.
        BuildTrees();
        wait_ = nextWait_;
        nextWait_ = std::min(2 * nextWait_, kMaxWait);
        lapPositions_ = lapNewPrefixes_ = lapSteps_ = 0;
        return;
    }
    if (lapPositions_ < kLap) return;
    if (!trees_) {
        nextWait_ = 1;
    } else if (wait_ > 0) {
        --wait_;
    } else if (8 * lapNewPrefixes_ >= kNewPrefixEighths * lapPositions_) {
        DropTrees();
    }
    lapPositions_ = lapNewPrefixes_ = lapSteps_ = 0;
}

void LzssMatcher::Start(const uint8_t* src, uint32_t srcSize) {
    std::memset(ring_, 0, sizeof ring_);
    for (int root = kRoot; root < kNodes; ++root) {
        child_[root][kRight] = kNil;
        prev_[root] = next_[root] = uint16_t(root);
    }
    for (uint32_t i = 0; i < kRingSize; ++i) parent_[i] = kNil;
    trees_ = true;
    lapPositions_ = lapNewPrefixes_ = lapSteps_ = 0;
    wait_ = 0;
    nextWait_ = 1;
    src_ = src;
    srcSize_ = srcSize;
    in_ = 0;
    s_ = 0;
    r_ = kRingStart;
    lookahead_ = 0;
    matchLength_ = matchPosition_ = 0;
    for (; lookahead_ < int(kMaxMatch) && in_ < srcSize; ++lookahead_) SetByte(r_ + lookahead_, src[in_++]);
    if (lookahead_ == 0) return;
    for (int i = 1; i <= int(kMaxMatch); ++i) AddToTree(r_ - i, false);
    AddToTree(r_, true);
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
    Weigh(count);
}
