/*
 * Keeps one routine and runs it on request; nothing happens without a routine or a manager.
 */
#include "foundation/program_classes.h"

namespace {
ProgramClassRegistration g_routine = nullptr;
}  // namespace

void SetProgramClassRegistration(ProgramClassRegistration routine) { g_routine = routine; }

void RegisterProgramClasses(IGInterfaceMng* mng) {
    if (g_routine && mng) g_routine(mng);
}
