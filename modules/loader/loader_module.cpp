#include "foundation/glib_interface_mng.h"
#include "modules/loader/picture_loaders.h"

// Module entry: receives the program's interface manager, takes it as this module's own
// global (the module carries its own copy of the foundation) and registers the module's
// classes: the four image loaders.
extern "C" __attribute__((visibility("default"))) GResult GLibInterfaceInitProc(IGInterfaceMng* mng) {
    AdoptInterfaceMng(mng);
    return RegisterPictureLoaders(mng);
}
