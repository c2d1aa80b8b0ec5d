#pragma once
#include "foundation/cdb_node.h"
#include "game/toolbar/toolbar_side_window.h"

class IGScPlayer;

// The window beside the toolbar while the history screen runs: previous, stop, play the
// voice and next. It hands the presses to the history screen through the player's local
// items "/system/history/input/..." and enables its buttons by "/system/history/enable/...",
// which the history screen writes; stop is always enabled.
class AvgHistoryWin : public ToolbarSideWindow {
public:
    enum Button { kPrev = 0, kStop = 1, kPlay = 2, kNext = 3 };

    explicit AvgHistoryWin(IGScPlayer* player);

    void Animate(int32_t elapsedMs) override;

protected:
    void OnButtons() override;

private:
    IGScPlayer* player_;
    ref_ptr<IGCDBNode> enable_;
};
