#pragma once
#include <cstdint>

#include "foundation/lzss_prefix_index.h"

// The LZSS encoder's window and match finder. It keeps the 4,096-byte ring, the source
// position and the look-ahead, and orders the ring positions, one order per first byte,
// by the 18 bytes that start at each position. Which of several equally long matches gets
// reported depends on the exact shape of the binary search trees that classic
// root-to-leaf insertion and removal would build over these orders, and with it every
// compressed byte, so the matcher answers as those trees would.
//
// That shape is also that of a treap: give every string an age, lower the older, that a
// new string starts as the youngest, that a string taking another's place takes over,
// and that a leaving node with two children passes to its predecessor, which takes its
// place; then every node is older than the nodes below it. So the order and the ages
// alone fix the trees. A node has a left child exactly when its predecessor is younger,
// and the topmost of a run of neighbours, where a descent meets the run first, is its
// oldest. The matcher keeps only the order, threaded as a circular list through a root
// slot per first byte, and the ages; the longest match is read off a new string's
// neighbours, and its position is the oldest string sharing that many bytes.
//
// A new string's place is found from the previous string's: its neighbours, moved on by
// one byte, stand right beside the new string almost every time, so a short scan along
// the order finds it. Otherwise an index of the two-byte prefixes in use gives the last
// string with the new one's prefix, and a walk down from there. On data where many
// strings share long prefixes these walks grow long; there the matcher builds the trees
// from the ages, and descends from their roots when a scan does not end soon, until it
// tries without them again.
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
    // The root slot of the order for first byte c is kRoot + c; the root of its tree is
    // the slot's right child.
    static constexpr int kRoot = kRingSize + 1;
    static constexpr int kNodes = kRoot + 256;
    static constexpr int kLeft = 0;
    static constexpr int kRight = 1;
    // With trees, past this many steps along the order a descent from the root is cheaper;
    // without them, past this many the walk from the prefix index is as a rule shorter.
    static constexpr int kMaxTreeScan = 12;
    static constexpr int kMaxOrderScan = 16;
    // How often the matcher weighs its way of working, in positions passed.
    static constexpr int kLap = kRingSize;
    // Without trees, once the steps along the order in a lap pass this many per position
    // of a lap, the trees come back.
    static constexpr int kMaxStepsPerPosition = 5;
    // Laps to wait with trees before trying without them again, doubled each time it fails.
    static constexpr int kFirstWait = 8;
    static constexpr int kMaxWait = 64;

    // Bytes 1 to 8 and 9 to 16 of a string as big-endian words, which order as the bytes
    // do, and byte 17. Byte 0 is the order's own.
    struct Key {
        uint64_t high;
        uint64_t low;
        uint8_t last;
    };

    // Where a string goes in the order of its first byte: between below and above, or in
    // place of equal, the node with its key (kNil when there is none). Not found when the
    // way there was not found.
    struct Place {
        bool found;
        int below;
        int above;
        int equal;
    };
    static constexpr Place kNotFound = {false, kNil, kNil, kNil};

    void SetByte(int pos, uint8_t value);
    Key KeyAt(int p) const;
    // The sign of key minus the string at p.
    int Compare(const Key& key, int p) const;
    // The same, and the number of leading bytes they share (1 to 18).
    int Compare(const Key& key, int p, int& common) const;
    // The number of leading bytes they share.
    int Shared(const Key& key, int p) const;
    bool InOrder(int p) const { return prev_[p] != kNil; }
    void Link(int before, int r, int after);

    // Finds the place of the string at r from the previous string's neighbours, giving up
    // past maxSteps steps along the order.
    Place PlaceNearNeighbours(int r, const Key& key, int maxSteps);
    // Scans the order from a node below the key (upward) or above it (downward). Meeting
    // bound, a node known to lie beyond the key, ends the scan without comparing.
    template <bool kUpward>
    Place ScanToKey(int from, int bound, const Key& key, int maxSteps);

    // With trees. Inserts the string at r; with wantMatch set the longest match is found
    // as a walk from the root finds it: ties keep the earlier, higher node, and a full
    // 18-byte match takes the old node's place so the newest occurrence stays findable.
    // Without it the match is left as it was.
    void AddToTree(int r, bool wantMatch);
    void InsertFromRoot(int r, const Key& key);
    // Hangs r where a descent from the root would have put it.
    void HangAt(int r, const Place& place);
    // Removes position p if it is in a tree; two children give way to the greatest node
    // of the left subtree.
    void RemoveFromTree(int p);
    void TakePlace(int old, int r);
    void ReplaceChild(int p, int q);

    // Without trees.
    int PrefixAt(int p) const { return LzssPrefixIndex::Of(ring_[p], ring_[p + 1]); }
    // Whether node n, in the order of the prefix's first byte, has the prefix.
    bool HasPrefix(int n, int prefix) const { return n < int(kRingSize) && ring_[n + 1] == uint8_t(prefix); }
    void AddToOrder(int r, bool wantMatch);
    void AddFirstOfPrefix(int r, int prefix);
    // The place of a string whose prefix is in use, found from the prefix index.
    Place PlaceByPrefix(int prefix, const Key& key);
    // The oldest node of the run around r that shares at least length bytes with key.
    int OldestSharing(int r, const Key& key, int length);
    void RemoveFromOrder(int p);

    template <bool kTrees>
    void Pass(int count);
    // Switches with or without trees, at the end of a lap or once the steps along the
    // order pass the limit.
    void Weigh();
    bool WalksTooLong() const { return !trees_ && lapSteps_ > kMaxStepsPerPosition * kLap; }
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
    // Per node: the neighbours in the order, with prev_ kNil for positions outside it;
    // with trees, children and parent. Index kNil absorbs the writes made on behalf of
    // missing children.
    uint16_t prev_[kNodes];
    uint16_t next_[kNodes];
    uint16_t child_[kNodes][2];
    uint16_t parent_[kNodes];
    // The ages, kept only without trees; the root slots' stay 0, older than any string.
    uint64_t age_[kNodes];
    uint64_t nextAge_ = 1;

    bool trees_ = false;
    LzssPrefixIndex prefixes_;
    // This lap: positions passed, and steps taken along the order.
    int lapPositions_ = 0;
    int lapSteps_ = 0;
    int wait_ = 0;
    int nextWait_ = kFirstWait;
};
