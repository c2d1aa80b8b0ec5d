#pragma once
#include "foundation/ig_interface_mng.h"

// Registers a factory for each of the program's classes that exists so far, in the
// order of kProgramClassOrder, then the scenario player's and the scene fader's. Handed to
// SetProgramClassRegistration before the interface manager is created.
void RegisterBrovelClasses(IGInterfaceMng* mng);
