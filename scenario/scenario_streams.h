#pragma once
#include <string>

#include "foundation/ref_ptr.h"
#include "foundation/stream.h"

// The scenario's files as the stream manager finds them.

// Makes a named folder (an alias of the stream manager) point at one folder.
void SetStreamFolder(const char* alias, const char* folder);
// Opens "scenario/" + name + ".csv", or the packed ".bcs" form when that cannot be
// opened; an empty reference when neither exists.
ref_ptr<IGStream> OpenScenarioTable(const std::string& name);
