#pragma once
#include "game/toolbar/toolbar_side_window.h"

class IGScPlayer;

// The window beside the toolbar while auto-play runs: one button stops auto-play, the
// other ends the current page's wait so that the page advances at once.
class AvgAutoplayWin : public ToolbarSideWindow {
public:
    enum Button { kStop = 0, kNext = 1 };

    explicit AvgAutoplayWin(IGScPlayer* player);

protected:
    void OnButtons() override;

private:
    IGScPlayer* player_;
};
