#pragma once
#include "foundation/ref_ptr.h"
#include "scenario/ig_sc_player.h"
#include "screens/config/avg_config_page.h"

// The three pages of the configuration screen with their rows, bound to the player's
// configuration.
ref_ptr<AvgConfigPage> BuildScreenPage(IGScPlayer* player);
ref_ptr<AvgConfigPage> BuildInputPage(IGScPlayer* player);
ref_ptr<AvgConfigPage> BuildVolumePage(IGScPlayer* player);
