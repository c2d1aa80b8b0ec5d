#include "foundation/ig_interface_mng.h"
#include "modules/loader/picture_loaders.h"

// Module entry: registers the module's classes, the four image loaders, with the program's
// interface manager (the one the engine's shared libraries hold).
extern "C" __attribute__((visibility("default"))) GResult GLibInterfaceInitProc(IGInterfaceMng* mng) {
    return RegisterPictureLoaders(mng);
}
