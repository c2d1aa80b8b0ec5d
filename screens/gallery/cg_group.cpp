/*
 * Sorts the picture numbers and cuts them into groups by number / 10, and turns a count of items
 * done into a percentage.
 */
#include "screens/gallery/cg_group.h"

#include <algorithm>

std::vector<CgGroup> GroupCgPictures(std::vector<int32_t> numbers, const std::function<bool(int32_t)>& seen) {
    std::sort(numbers.begin(), numbers.end());
    std::vector<CgGroup> groups;
    CgGroup group;
    for (size_t i = 0; i < numbers.size(); ++i) {
        const int32_t number = numbers[i];
        if (seen(number)) group.seen |= 1u << group.count;
        group.numbers[size_t(group.count++)] = number;
        const bool last = i + 1 == numbers.size();
        // Testing last first keeps numbers[i + 1] from being read past the end. The numbers 12, 15
        // and 21 give the groups {12, 15} and {21}.
        if (last || numbers[i + 1] / 10 != number / 10 || group.count == CgGroup::kSlots) {
            groups.push_back(group);
            group = CgGroup{};
        }
    }
    return groups;
}

int32_t CompletionPercent(uint32_t done, uint32_t total) {
    if (total == 0) return 0;
    const uint64_t percent = uint64_t(done) * 100 / total;
    return done < total && percent == 100 ? 99 : int32_t(percent);
}
