#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// Event pictures grouped by tens: the pictures whose numbers have the same number / 10,
// in ascending order, with which of them the player has seen.
struct CgGroup {
    static constexpr int32_t kSlots = 10;

    std::array<int32_t, kSlots> numbers{};
    // Bit k: the picture in slot k was seen.
    uint32_t seen = 0;
    int32_t count = 0;

    bool AnySeen() const { return seen != 0; }
    // Every picture of the group was seen, whichever slots they fill.
    bool AllSeen() const { return count > 0 && seen == (1u << count) - 1; }
};

// The groups of the picture numbers (sorted here), asking seen for each picture. A group
// never holds more than ten pictures: numbers repeated beyond that start another group.
std::vector<CgGroup> GroupCgPictures(std::vector<int32_t> numbers, const std::function<bool(int32_t)>& seen);

// The share of items done, in whole percent rounded down; 100 only when every item is
// done, 0 when there are none.
int32_t CompletionPercent(uint32_t done, uint32_t total);
