#include "tests/foundation/modules/probe_module_common.h"

// Registers a factory and a service object, and succeeds.
const char kModuleName[] = "probe_factory";

extern "C" __attribute__((visibility("default"))) GResult GLibInterfaceInitProc(IGInterfaceMng* mng) {
    probe::Connect(mng);
    mng->RegisterFactory(kProbeModuleClass, new probe::ProbeFactory);
    mng->RegisterInstance(kProbeModuleInstance, new probe::ProbeObject);
    return kGOk;
}
