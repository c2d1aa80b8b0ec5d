#include <sodium.h>

#include "foundation/class_guids.h"
#include "foundation/glib_factory.h"
#include "foundation/ig_interface_mng.h"
#include "modules/secure/glib_secure_mng.h"

// Module entry: registers the module's classes with the program's interface manager (the
// one the engine's shared libraries hold). Without a working random source no key could
// be drawn, so the module refuses to load.
extern "C" __attribute__((visibility("default"))) GResult GLibInterfaceInitProc(IGInterfaceMng* mng) {
    if (sodium_init() < 0) return kGFail;
    return mng->RegisterFactory(kClassSecureMng, new GLibFactory<GLibSecureMng>);
}
