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

    // Where a call frame stood.
    struct Frame {
        int32_t line = 0;
        std::string label;
    };

    ref_ptr<IGCDBNode> page;
    // The call frames from the bottom. Kept plain: a node is made only when a save asks.
    std::vector<Frame> frames;
    // The newest history entries, newest first.
    std::deque<ref_ptr<IGCDBNode>> history;
    // The local node as a "CDBD" image.
    ref_ptr<IGBuffer> localState;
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
    // with Long "lineno" and String "label".
    ref_ptr<IGCDBNode> SequenceNode() const;
};
