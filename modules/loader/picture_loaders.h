#pragma once
#include "foundation/ig_interface_mng.h"

// Registers the four image loaders under their class GUIDs: what "loader.dll" does when
// it is loaded, and what the tools do that link the loaders in directly.
[[nodiscard]] GResult RegisterPictureLoaders(IGInterfaceMng* mng);
