#pragma once
#include <cstddef>

#include "foundation/iunknown.h"

class IGFactory;
class IGIfDebug;

// The one registry through which engine objects are created (by class GUID) and found
// (services, by instance GUID), and which loads the plug-in modules. Shared with every
// module through the module entry.
//
// The out-slots of CreateInstance and GetInstance receive an IUnknown* carrying one
// reference: pass ref_ptr<T>::PrepareOutPtr().
class IGInterfaceMng : public IUnknown {
public:
    // The first factory registered under a class GUID stays; null registers an empty entry.
    [[nodiscard]] virtual GResult RegisterFactory(const GLibGUID& classId, IGFactory* factory) = 0;
    // kGFail without a factory, kGNoObject when the factory made nothing.
    [[nodiscard]] virtual GResult CreateInstance(const GLibGUID& classId, void** out) = 0;
    virtual IGFactory* FindFactory(const GLibGUID& classId) = 0;
    // kGModuleAlready for a module already loaded, kGModuleFailed when the library cannot
    // be loaded, has no entry, or its entry fails (then everything it registered is undone).
    [[nodiscard]] virtual GResult LoadModule(const char* path) = 0;
    // The last registration under an instance GUID wins; null removes the entry.
    [[nodiscard]] virtual GResult RegisterInstance(const GLibGUID& instanceId, IUnknown* object) = 0;
    [[nodiscard]] virtual GResult GetInstance(const GLibGUID& instanceId, void** out) = 0;
    virtual void* Alloc(size_t size) = 0;
    virtual void Free(void* block) = 0;
    virtual IGIfDebug* GetDebug() = 0;
};

// The entry every module exports with C linkage as "GLibInterfaceInitProc"; the program
// exports one as well. It receives the manager and registers the module's classes.
using GLibInterfaceInitProcFn = GResult (*)(IGInterfaceMng* mng);
inline constexpr char kModuleEntryName[] = "GLibInterfaceInitProc";
