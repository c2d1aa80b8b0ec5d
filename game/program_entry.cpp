#include "foundation/glib_interface_mng.h"
#include "foundation/program_classes.h"
#include "game/program_classes.h"

// The program's own module entry, exported like a module's. It adopts the manager it is
// handed when the program has none yet and registers the program's classes either way;
// a second call (the program has its manager already) reports failure.
extern "C" __attribute__((visibility("default"))) GResult GLibInterfaceInitProc(IGInterfaceMng* mng) {
    const bool adopted = AdoptInterfaceMng(mng);
    RegisterProgramClasses(GetInterfaceMng());
    return adopted ? kGOk : kGFail;
}
