#pragma once
#include <string>

#include "foundation/glib_factory.h"
#include "foundation/ig_instance_mng.h"
#include "foundation/ig_interface_mng.h"
#include "foundation/ref_ptr.h"
#include "tests/foundation/modules/probe_module.h"

// What the test modules share. Each module defines kModuleName and gets its own copy.
extern const char kModuleName[];

namespace probe {

inline IProbeRecorder* g_recorder = nullptr;

inline void Record(const char* what) {
    if (g_recorder) g_recorder->Record((std::string(kModuleName) + ":" + what).c_str());
}

// Finds the test's recorder and keeps it until the module is unloaded.
inline void Connect(IGInterfaceMng* mng) {
    void* slot = nullptr;
    if (GSucceeded(mng->GetInstance(kProbeRecorderInstance, &slot)))
        g_recorder = static_cast<IProbeRecorder*>(static_cast<IUnknown*>(slot));
}

// Reports the unloading of the library (its static objects go at dlclose).
struct UnloadProbe {
    ~UnloadProbe() {
        Record("unload");
        if (g_recorder) g_recorder->Release();
        g_recorder = nullptr;
    }
};
inline UnloadProbe g_unloadProbe;

class IProbeObject : public IUnknown {};

class ProbeObject : public GLibUnknown<IProbeObject> {
public:
    ~ProbeObject() override { Record("object"); }
};

class ProbeFactory : public GLibFactory<ProbeObject> {
public:
    ~ProbeFactory() override { Record("factory"); }
};

class ProbeContainer : public GLibUnknown<IGInstance> {
public:
    [[nodiscard]] GResult Discard() override {
        Record("discard");
        return kGOk;
    }
};

}  // namespace probe
