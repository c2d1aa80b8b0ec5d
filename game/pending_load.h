#pragma once
#include "foundation/stream.h"
#include "foundation/ref_ptr.h"
#include "scenario/ig_sc_player.h"

// Takes the player's pending load, when it has one, and clears it.
ref_ptr<IGStream> TakePendingLoad(IGScPlayer& player);
