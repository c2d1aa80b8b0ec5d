#pragma once
#include "foundation/ig_interface_mng.h"

// Registers the player's factory under its class GUID, so that the game creates the
// player through the interface manager.
[[nodiscard]] GResult RegisterScenarioFactory(IGInterfaceMng* mng);
