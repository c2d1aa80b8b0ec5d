#pragma once
#include <vector>

#include "scenario/ig_sc_player.h"
#include "screens/gallery/cg_group.h"
#include "screens/gallery/memory_grid_window.h"

// The gallery's event pictures: one thumbnail per group of ten pictures of which the
// player has seen at least one, and the share of all pictures seen. The id of a
// thumbnail is its group's index in GetGroups.
class TeshMemoryCgWin : public MemoryGridWindow {
public:
    TeshMemoryCgWin() : MemoryGridWindow(false) {}

    // Reads the picture table and the seen marks (a missing mark is created as 0) and
    // builds the window. Call once, before the window is attached.
    void Setup(IGScPlayer& player);
    const std::vector<CgGroup>& GetGroups() const { return groups_; }

private:
    std::vector<CgGroup> groups_;
};
