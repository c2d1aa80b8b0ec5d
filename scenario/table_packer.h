#pragma once
#include <string>

#include "foundation/cdb_node.h"
#include "foundation/status.h"

// The folder path with "/" appended unless it is empty or already ends in a separator
// ('/' or a single-byte '\'; a Shift-JIS trail byte that equals '\' is no separator).
std::string WithTrailingSlash(const std::string& text);

// Packs what the player reads at start-up into one archive: "tabledata", the table
// node's "CDBD" image, then one packed table per element of "project/files", read from
// the scenario folder and named by the element. The archive appears only when complete;
// kGFail when a listed sheet has an unsafe name or cannot be read, or the archive cannot
// be written.
[[nodiscard]] GResult PackProjectTables(IGCDBNode* table, const char* archivePath);
