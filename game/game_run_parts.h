#pragma once
#include "foundation/ref_ptr.h"
#include "game/director/avg_director.h"
#include "game/toolbar/avg_tool_bar.h"

class IGScPlayer;

// The game director and the toolbar of one run of the story: a pass of a game, or a scene
// replayed from the gallery. Once made, the director has started and the toolbar is over
// the game under the root job; they are let go with this object.
class GameRunParts {
public:
    explicit GameRunParts(IGScPlayer& player);

    AvgDirector* GetDirector() const { return director_.Get(); }
    AvgToolBar* GetToolBar() const { return toolbar_.Get(); }
    // Stops the director and takes the toolbar off the screen, as a run ends.
    void Stop();

private:
    ref_ptr<AvgDirector> director_;
    ref_ptr<AvgToolBar> toolbar_;
};
