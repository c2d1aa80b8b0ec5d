#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "foundation/buffer.h"
#include "foundation/cdb_node.h"
#include "foundation/ref_ptr.h"
#include "scenario/save_thumbnail.h"

// The state captured when a new page or menu starts, or at a $exit row; every save writes
// this, not the state of the moment.
struct SaveSnapshot {
    static constexpr int32_t kDefaultHistoryCount = 10;
    // Names in a save's state for a place inside a line.
    static constexpr char kRowInLineItem[] = "row_in_line";
    static constexpr char kConditionsNode[] = "conditions";

    // Where a call frame stood: its line, and how many continuation rows into that line
    // (only a place after a $exit lies inside a line).
    struct Frame {
        int32_t line = 0;
        std::string label;
        int32_t rowInLine = 0;
    };

    ref_ptr<IGCDBNode> page;
    // The call frames from the bottom. Kept plain: a node is made only when a save asks.
    std::vector<Frame> frames;
    // The newest history entries, newest first.
    std::deque<ref_ptr<IGCDBNode>> history;
    // The local node as a "CDBD" image.
    ref_ptr<IGBuffer> localState;
    // The conditional blocks open at the place, kept only for a place inside a line: the
    // rows ahead of it close them.
    std::vector<int32_t> conditions;
    // How many history entries a snapshot keeps; 0 keeps all.
    int32_t historyCount = kDefaultHistoryCount;
    // Taken with the page on the screen (at a $exit): a load shows the page's pictures
    // before its first row, since no row ahead draws them.
    bool pageOnScreen = false;
    bool thumbnailPending = false;
    // The picture stored with a save, captured after the page was drawn; kept until a
    // restart.
    SaveThumbnail thumbnail;

    void Reset() { *this = SaveSnapshot(); }
    // The call frames as a node: one child per frame from the bottom ("0", "1", ...), each
    // with Long "lineno" and String "label", and Long "row_in_line" for a place inside a line.
    ref_ptr<IGCDBNode> SequenceNode() const;
    // The open conditional blocks as a node ("0", "1", ... from the outermost), or null
    // when there are none to keep.
    ref_ptr<IGCDBNode> ConditionsNode() const;
};
