#pragma once
#include "foundation/ref_ptr.h"
#include "imaging/ig_alpha_map.h"

// A rule picture from the data folders and archives; empty when it cannot be opened or
// is no alpha map.
ref_ptr<IGAlphaMap> LoadAlphaMap(const char* path);
