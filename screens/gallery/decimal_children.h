#pragma once
#include <cstdint>
#include <vector>

#include "foundation/cdb_node.h"

// The names of the node's children read as decimal numbers (a name without leading digits
// reads as 0), in ascending order.
std::vector<int32_t> DecimalChildren(IGCDBNode* node);
