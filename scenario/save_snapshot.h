#pragma once
#include <cstdint>
#include <deque>

#include "foundation/cdb_node.h"
#include "foundation/mem_stream.h"
#include "foundation/ref_ptr.h"
#include "scenario/save_thumbnail.h"

// The state captured when a new page starts; every save writes this, not the state of
// the moment.
struct SaveSnapshot {
    static constexpr int32_t kDefaultHistoryCount = 10;

    ref_ptr<IGCDBNode> page;
    // One child per call frame from the bottom ("0", "1", ...): Long "lineno", String "label".
    ref_ptr<IGCDBNode> sequence;
    // The newest history entries, newest first.
    std::deque<ref_ptr<IGCDBNode>> history;
    // The local node as a "CDBD" image.
    ref_ptr<GLibMemStream> localState;
    // How many history entries a snapshot keeps; 0 keeps all.
    int32_t historyCount = kDefaultHistoryCount;
    bool thumbnailPending = false;
    // The picture stored with a save, captured after the page was drawn; kept until a
    // restart.
    SaveThumbnail thumbnail;

    void Reset() { *this = SaveSnapshot(); }
};
