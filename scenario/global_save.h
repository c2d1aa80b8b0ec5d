#pragma once
#include <string>

#include "foundation/cdb_node.h"
#include "foundation/ref_ptr.h"
#include "foundation/stream.h"

// The global node kept in a sealed image read at the source's position; empty when the
// image is damaged, its body does not load or it belongs to another application, which
// sets *foreign when given.
ref_ptr<IGCDBNode> LoadGlobalSave(IGStream* source, const std::string& appName, bool* foreign = nullptr);
