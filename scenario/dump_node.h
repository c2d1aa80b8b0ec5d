#pragma once
#include "foundation/cdb_node.h"

// Sends the node's text dump to the debugger output, for looking at a tree while a
// scenario runs.
void DumpNodeToDebugger(IGCDBNode* node);
