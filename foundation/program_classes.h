#pragma once
#include "foundation/ig_interface_mng.h"

// The program's class registration. The classes themselves live in the subsystems built
// on top of the foundation, which the foundation cannot name; so the program hands its
// routine in here (before creating the manager), and the manager's initialisation and
// the program's own module entry run it through RegisterProgramClasses. The routine
// registers a GLibFactory<T> for each class that exists, in the order of
// kProgramClassOrder (class_guids.h); registering twice changes nothing, because the
// first factory under a class GUID stays.
using ProgramClassRegistration = void (*)(IGInterfaceMng* mng);
void SetProgramClassRegistration(ProgramClassRegistration routine);
// Runs the routine handed in, if any.
void RegisterProgramClasses(IGInterfaceMng* mng);
