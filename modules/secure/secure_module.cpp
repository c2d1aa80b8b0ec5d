#include <sodium.h>

#include "foundation/class_guids.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"
#include "modules/secure/glib_secure_mng.h"

// Module entry: receives the program's interface manager, takes it as this module's own
// global (the module carries its own copy of the foundation) and registers the module's
// classes. Without a working random source no key could be drawn, so the module refuses
// to load.
extern "C" __attribute__((visibility("default"))) GResult GLibInterfaceInitProc(IGInterfaceMng* mng) {
    AdoptInterfaceMng(mng);
    if (sodium_init() < 0) return kGFail;
    return mng->RegisterFactory(kClassSecureMng, new GLibFactory<GLibSecureMng>);
}
