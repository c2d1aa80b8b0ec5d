#pragma once
#include "foundation/glib_guid.h"
#include "foundation/iunknown.h"

// Shared by the test modules and the tests that load them. A module finds the test's
// recorder registered under kProbeRecorderInstance and reports what happens to the
// objects whose code it holds, up to its own unloading.
class IProbeRecorder : public IUnknown {
public:
    virtual void Record(const char* event) = 0;
};

inline constexpr GLibGUID kProbeRecorderInstance(0x7E57A001, 0x0001, 0x0001, {1, 2, 3, 4, 5, 6, 7, 8});
// Registered by probe_factory.dll: a factory under the class GUID, an object under the instance GUID.
inline constexpr GLibGUID kProbeModuleClass(0x7E57A001, 0x0002, 0x0001, {1, 2, 3, 4, 5, 6, 7, 8});
inline constexpr GLibGUID kProbeModuleInstance(0x7E57A001, 0x0003, 0x0001, {1, 2, 3, 4, 5, 6, 7, 8});
// Registered by probe_failing.dll before its entry fails.
inline constexpr GLibGUID kFailingModuleClass(0x7E57A001, 0x0004, 0x0001, {1, 2, 3, 4, 5, 6, 7, 8});
inline constexpr GLibGUID kFailingModuleInstance(0x7E57A001, 0x0005, 0x0001, {1, 2, 3, 4, 5, 6, 7, 8});
// An instance the test registers and probe_failing.dll replaces before it fails.
inline constexpr GLibGUID kSharedInstance(0x7E57A001, 0x0006, 0x0001, {1, 2, 3, 4, 5, 6, 7, 8});
