/*
 * Collects the children's names as numbers in the iterator's order, then sorts them; a null node
 * gives an empty list, and duplicates stay.
 */
#include "screens/gallery/decimal_children.h"

#include <algorithm>

#include "scenario/plain_number.h"

std::vector<int32_t> DecimalChildren(IGCDBNode* node) {
    std::vector<int32_t> numbers;
    if (!node) return numbers;
    CDBChildIterator* it = node->FirstChild();
    while (IGCDBNode* child = node->NextChild(it)) numbers.push_back(PlainNumber(child->GetName()));
    (void)node->FreeChildIterator(it);  // infallible
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}
