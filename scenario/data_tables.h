#pragma once
#include "foundation/cdb_node.h"
#include "foundation/status.h"

// Reads the nine data tables of the scenario folder, in their fixed order, into the
// table node. A table that exists in neither form is skipped; a table without a
// required column is reported and stops the load with kGFail (the tables read before it
// stay in the node).
[[nodiscard]] GResult LoadDataTables(IGCDBNode* table);

// The stand table ("_stand"): characters, their stx files, clothes and face maps.
[[nodiscard]] GResult LoadStandTable(IGCDBNode* table);
