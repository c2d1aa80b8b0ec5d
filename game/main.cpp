#include <cstdio>

#include "foundation/error_report.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/program_classes.h"
#include "game/program_classes.h"

// The player until the runtime exists: the interface manager and the two modules come
// up as they will at start-up; the window, sound and story do not exist yet.
int main() {
    SetProgramClassRegistration(&RegisterBrovelClasses);
    GLibInterfaceMng interfaceMng;
    if (GFailed(LoadModules("./module/loader.dll"))) FatalError("app", "Failed to load a required module: %s (3)", "loader.dll");
    if (GFailed(LoadModules("./module/secure.dll"))) FatalError("app", "Failed to load a required module: %s (7)", "secure.dll");
    std::puts("brovel: the interface manager and the modules loader.dll and secure.dll are up.");
    std::puts("brovel: there is no window, no sound and no story yet; nothing more to play.");
    return 0;
}
