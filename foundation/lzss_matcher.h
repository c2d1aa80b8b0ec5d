#pragma once
#include <cstdint>

#include "foundation/lzss_prefix_index.h"

// The LZSS encoder's window and match finder. It keeps the 4,096-byte ring, the source
// position and the look-ahead, and over the ring positions one binary search tree per
// first byte, ordered by the 18 bytes that start at each position. Which of several
// equally long matches gets reported depends on the exact shape of these trees, and with
// it every compressed byte, so each operation leaves the shape that classic root-to-leaf
// insertion and removal give.
//
// Each tree also threads its nodes in key order, a circular list through its root slot.
// Most strings go in only to keep the window complete; nobody asks for their match. For
// those the list finds the place to insert: the previous string's neighbours, moved on by
// one byte, stand right beside the new string almost every time, so a short scan replaces
// the descent from the root.
//
// The shape is also that of a treap: give every string an age, lower the older, that a
// new string starts as the youngest, that a string taking another's place takes over,
// and that a leaving node with two children passes to its predecessor, which takes its
// place; then every node is older than the nodes below it. So the order and the ages
// alone fix the trees. A node has a left child exactly when its predecessor is younger,
// and the topmost of a run of neighbours, where a descent meets the run first, is its
// oldest. On data that rarely repeats even two bytes searching costs the most, so there
// the matcher drops the trees and keeps only the order and the ages: a string whose
// two-byte prefix no other string has goes right after the last string of the nearest
// lower prefix, which an index of the prefixes in use finds. Once strings share prefixes
// so often that walks along the order cost more, it builds the trees again from the ages.
//
// Over 200 KB: make it on the heap.
class LzssMatcher {
public:
    static constexpr uint32_t kRingSize = 4096;
    static constexpr uint32_t kMaxMatch = 18;
    static constexpr uint32_t kRingStart = kRingSize - kMaxMatch;
    static constexpr int kMinMatch = 3;

    // Starts over on a source: a ring of zeros with the position at 4,078, up to 18 source
    // bytes in the look-ahead, and the match for the string there.
    void Start(const uint8_t* src, uint32_t srcSize);
    // Moves the position on by count bytes (at most the look-ahead), taking in as many
    // source bytes while any remain, and finds the match at the new position.
    void Advance(int count);

    // The bytes from the position to the end of the source, at most 18; 0 once all of it
    // has been passed.
    int Lookahead() const { return lookahead_; }
    uint8_t Current() const { return ring_[r_]; }
    // The longest match for the string at the position; it may run past the look-ahead.
    int MatchLength() const { return matchLength_; }
    // Where that match is, for a match of kMinMatch bytes or more.
    int MatchPosition() const { return matchPosition_; }

private:
    static constexpr int kMask = kRingSize - 1;
    static constexpr uint16_t kNil = kRingSize;
    // The root slot of the tree for first byte c is kRoot + c; the root is its right child.
    static constexpr int kRoot = kRingSize + 1;
    static constexpr int kNodes = kRoot + 256;
    static constexpr int kLeft = 0;
    static constexpr int kRight = 1;
    // Past this many list steps a descent from the root is cheaper.
    static constexpr int kMaxScan = 12;
    // How often the matcher weighs dropping the trees, in positions passed.
    static constexpr int kLap = kRingSize;
    // The trees go when at least 7 in 8 positions of a lap start a string whose first two
    // bytes no other string has; they come back once the walks along the order take more
    // steps in a lap than it has positions.
    static constexpr int kNewPrefixEighths = 7;
    // Laps to wait before trying without trees again, doubled each time it fails.
    static constexpr int kMaxWait = 64;

    // Bytes 1 to 8 and 9 to 16 of a string as big-endian words, which order as the bytes
    // do, and byte 17. Byte 0 is the tree's own.
    struct Key {
        uint64_t high;
        uint64_t low;
        uint8_t last;
    };

    void SetByte(int pos, uint8_t value);
    Key KeyAt(int p) const;
    // The sign of key minus the string at p.
    int Compare(const Key& key, int p) const;
    // The same, and the number of leading bytes they share (1 to 18).
    int Compare(const Key& key, int p, int& common) const;
    // The number of leading bytes they share.
    int Shared(const Key& key, int p) const;

    // Inserts the string at r. With wantMatch set the longest match is found as a walk from
    // the root finds it: ties keep the earlier, higher node, and a full 18-byte match takes
    // the old node's place so the newest occurrence stays findable. Without it the match
    // is left as it was.
    void AddToTree(int r, bool wantMatch);
    void InsertFromRoot(int r, const Key& key);
    bool InsertNearNeighbours(int r, const Key& key);
    template <bool kUpward>
    bool InsertByScan(int r, int from, int bound, const Key& key);
    // Removes position p if it is in a tree; two children give way to the greatest node
    // of the left subtree.
    void RemoveFromTree(int p);
    void TakePlace(int old, int r);
    void ReplaceChild(int p, int q);
    void Link(int before, int r, int after);

    // The same without trees.
    int PrefixAt(int p) const { return LzssPrefixIndex::Of(ring_[p], ring_[p + 1]); }
    // Whether node n, in the order of the prefix's first byte, has the prefix.
    bool HasPrefix(int n, int prefix) const { return n < int(kRingSize) && ring_[n + 1] == uint8_t(prefix); }
    void AddToOrder(int r, bool wantMatch);
    // The oldest node of the run around r that shares at least length bytes with key.
    int OldestSharing(int r, const Key& key, int length);
    void RemoveFromOrder(int p);

    template <bool kTrees>
    void Pass(int count);
    // Weighs the lap so far after a move of count positions, and switches.
    void Weigh(int count);
    void DropTrees();
    void BuildTrees();

    const uint8_t* src_ = nullptr;
    uint32_t srcSize_ = 0;
    uint32_t in_ = 0;
    int s_ = 0;  // the oldest ring position, where the next source byte goes
    int r_ = 0;  // the position
    int lookahead_ = 0;
    int matchLength_ = 0;
    int matchPosition_ = 0;

    // The ring with a mirror of its first 17 bytes, so reading 18 bytes never wraps.
    uint8_t ring_[kRingSize + kMaxMatch - 1];
    // Per node: children, parent, and the neighbours in key order. Index kNil absorbs the
    // writes made on behalf of missing children. Without trees only the neighbours are
    // kept, and the parent tells whether a position is in the order.
    uint16_t child_[kNodes][2];
    uint16_t parent_[kNodes];
    uint16_t prev_[kNodes];
    uint16_t next_[kNodes];
    // The ages, kept only without trees.
    uint64_t age_[kRingSize];
    uint64_t nextAge_ = 0;

    bool trees_ = true;
    LzssPrefixIndex prefixes_;
    // This lap: positions passed; with trees, matches found shorter than two bytes;
    // without, steps walked along the order.
    int lapPositions_ = 0;
    int lapNewPrefixes_ = 0;
    int lapSteps_ = 0;
    int wait_ = 0;
    int nextWait_ = 1;
};
