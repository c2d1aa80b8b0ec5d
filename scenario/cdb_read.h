#pragma once
#include <cstdint>
#include <string>

#include "foundation/cdb_node.h"

// Reads of database items that create nothing: a missing item, or one of another type,
// reads as the empty text or 0.
std::string FindCDBString(IGCDBNode* node, const char* path);
int32_t FindCDBLong(IGCDBNode* node, const char* path);
