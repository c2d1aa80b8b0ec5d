#pragma once
#include <cstdint>
#include <vector>

#include "scenario/ig_sc_player.h"
#include "screens/gallery/memory_grid_window.h"

// One event scene of the gallery and whether the player has read into its label.
struct EventEntry {
    int32_t number = 0;
    bool read = false;
};

// The gallery's event scenes: one thumbnail per scene already read, in ascending order,
// and the share of all scenes read. The id of a thumbnail is its entry's index in
// GetEntries.
class TeshMemoryEventWin : public MemoryGridWindow {
public:
    TeshMemoryEventWin() : MemoryGridWindow(true) {}

    // Reads the event table and the read marks of the labels and builds the window. Call
    // once, before the window is attached.
    void Setup(IGScPlayer& player);
    const std::vector<EventEntry>& GetEntries() const { return entries_; }

private:
    std::vector<EventEntry> entries_;
};
