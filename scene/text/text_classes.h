#pragma once
#include "foundation/ig_interface_mng.h"

// Registers the font and the font maker, for the tools, tests and benchmarks that have the
// text subsystem without the player (which registers them with its other classes).
void RegisterTextClasses(IGInterfaceMng* mng);
