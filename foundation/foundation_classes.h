#pragma once
#include "foundation/ig_interface_mng.h"

// Registers a factory for each class of the foundation (buffer, the three caches,
// database node, archive, stream manager), in the program's registration order. For the
// tools, which have the foundation and nothing above it; the player registers these
// together with its other classes.
void RegisterFoundationClasses(IGInterfaceMng* mng);
