#include "foundation/class_guids.h"
#include "tests/foundation/modules/probe_module_common.h"

// Registers a factory, a new service, a replacement for a service the test registered
// and a holder container, then fails: none of it may outlive the library.
const char kModuleName[] = "probe_failing";

extern "C" __attribute__((visibility("default"))) GResult GLibInterfaceInitProc(IGInterfaceMng* mng) {
    probe::Connect(mng);
    mng->RegisterFactory(kFailingModuleClass, new probe::ProbeFactory);
    mng->RegisterInstance(kFailingModuleInstance, new probe::ProbeObject);
    mng->RegisterInstance(kSharedInstance, new probe::ProbeObject);
    ref_ptr<IGInstanceMng> instances;
    if (GSucceeded(mng->GetInstance(kInstanceInstanceMng, instances.PrepareOutPtr())))
        instances->AddInstance(new probe::ProbeContainer);
    return kGFail;
}
