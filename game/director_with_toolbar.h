#pragma once
#include "foundation/ref_ptr.h"
#include "game/director/avg_director.h"
#include "game/toolbar/avg_tool_bar.h"

class IGScPlayer;

// What a story of the game runs with: a started game director and the toolbar over it.
// Stop ends both; it is not left to the destructor, which may run while a quit unwinds
// the frame loop and must then step no frame.
class DirectorWithToolbar {
public:
    explicit DirectorWithToolbar(IGScPlayer& player);
    DirectorWithToolbar(const DirectorWithToolbar&) = delete;
    DirectorWithToolbar& operator=(const DirectorWithToolbar&) = delete;

    AvgDirector& Director() { return *director_; }
    // Stops the director and takes the toolbar away.
    void Stop();

private:
    ref_ptr<AvgDirector> director_;
    ref_ptr<AvgToolBar> toolbar_;
};
