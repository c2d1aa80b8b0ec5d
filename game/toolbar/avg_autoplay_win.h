#pragma once
#include <functional>

#include "game/toolbar/toolbar_side_window.h"

class IGScPlayer;

// The window beside the toolbar while auto-play runs: one button stops auto-play, the
// other ends the current page's wait so that the page advances at once.
class AvgAutoplayWin : public ToolbarSideWindow {
public:
    enum Button { kStop = 0, kNext = 1 };

    AvgAutoplayWin(IGScPlayer* player, std::function<void()> endPageWait);

protected:
    void OnButtons() override;

private:
    IGScPlayer* player_;
    std::function<void()> endPageWait_;
};
