#include "tests/foundation/modules/probe_module_common.h"

// Registers a factory and a service object, and succeeds.
const char kModuleName[] = "probe_factory";

extern "C" __attribute__((visibility("default"))) GResult GLibInterfaceInitProc(IGInterfaceMng* mng) {
    probe::Connect(mng);
    const GResult result = mng->RegisterFactory(kProbeModuleClass, new probe::ProbeFactory);
    if (GFailed(result)) return result;
    return mng->RegisterInstance(kProbeModuleInstance, new probe::ProbeObject);
}
