#include "foundation/class_guids.h"
#include "tests/foundation/modules/probe_module_common.h"

// Registers a factory, a new service, a replacement for a service the test registered
// and a holder container, then fails: none of it may outlive the library.
const char kModuleName[] = "probe_failing";

extern "C" __attribute__((visibility("default"))) GResult GLibInterfaceInitProc(IGInterfaceMng* mng) {
    probe::Connect(mng);
    // The entry fails whatever these return; the test checks that what did register is gone.
    (void)mng->RegisterFactory(kFailingModuleClass, new probe::ProbeFactory);  // best-effort
    (void)mng->RegisterInstance(kFailingModuleInstance, new probe::ProbeObject);  // best-effort
    (void)mng->RegisterInstance(kSharedInstance, new probe::ProbeObject);  // best-effort
    ref_ptr<IGInstanceMng> instances;
    if (GSucceeded(mng->GetInstance(kInstanceInstanceMng, instances.PrepareOutPtr())))
        (void)instances->AddInstance(new probe::ProbeContainer);  // best-effort
    return kGFail;
}
