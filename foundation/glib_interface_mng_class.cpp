/*
 * Registers factories and services by GUID, creates objects from them and loads modules that add
 * more. Initialize fills the registries, then LoadModule calls a library's entry function, which
 * registers through the same methods. While an entry runs, journal_ points to a record of its
 * changes, and RollBack uses that record to undo them if the entry fails. The registries and
 * modules_ hold counted references, and the destructor empties them in a fixed order because
 * objects may run code that lives in a loaded library.
 */
#include "foundation/glib_interface_mng_class.h"

#include <algorithm>

#include "foundation/class_guids.h"
#include "foundation/error_report.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_if_debug.h"
#include "foundation/glib_if_singleton.h"
#include "foundation/program_classes.h"
#include "foundation/sjis.h"
#include "platform/module_library.h"

GLibInterfaceMngClass::GLibModule::GLibModule(std::string path, std::unique_ptr<platform::ModuleLibrary> library)
    : path_(std::move(path)), library_(std::move(library)) {}

GLibInterfaceMngClass::GLibModule::~GLibModule() = default;

GLibInterfaceMngClass::GLibModule* GLibInterfaceMngClass::GLibModule::Load(const std::string& path) {
    // The library is opened under the UTF-8 name, while path_ and the log keep the Shift-JIS one.
    // A path that cannot be converted counts as not loadable.
    const std::optional<std::string> diskPath = SjisToUtf8(path);
    if (!diskPath) return nullptr;
    std::string error;
    std::unique_ptr<platform::ModuleLibrary> library = platform::ModuleLibrary::Open(*diskPath, &error);
    if (!library) {
        DebugLog("ifmng", "LoadLibrary failed:%s (%s)", path.c_str(), error.c_str());
        return nullptr;
    }
    return new GLibModule(path, std::move(library));
}

// library_ is never null here, because Load is the only creator and refuses a library that did not
// open.
void* GLibInterfaceMngClass::GLibModule::GetHandle() const { return library_->GetHandle(); }

void* GLibInterfaceMngClass::GLibModule::FindEntry() const { return library_->FindSymbol(kModuleEntryName); }

GResult GLibInterfaceMngClass::Initialize() {
    (void)RegisterFactory(kClassGLibIfDebug, new GLibFactory<GLibIfDebug>);  // infallible
    (void)RegisterFactory(kClassGLibInstanceMng, new GLibFactory<GLibInstanceMng>);  // infallible
    // The first registration of a class stays, so the program's classes cannot replace the two
    // registered above.
    RegisterProgramClasses(this);
    instanceMng_ = ref_ptr<GLibInstanceMng>(new GLibInstanceMng);
    (void)RegisterInstance(kInstanceInstanceMng, instanceMng_.Get());  // infallible
    // The debug object comes from the factory registered above, so it has to be created after that
    // registration.
    if (GSucceeded(CreateInstance(kClassGLibIfDebug, debug_.PrepareOutPtr()))) {
        (void)RegisterInstance(kInstanceIfDebug, debug_.Get());  // infallible
    } else {
        debug_.Release();
    }
    GLibIfSingleton<IGIfDebug>::GetInstance(kInstanceIfDebug);
    return kGOk;
}

// Teardown: factories go before the services, the services before the modules whose code
// they run. Each registry is moved out before it is emptied, so that a destructor that
// calls back into the manager finds consistent (empty) registries.
GLibInterfaceMngClass::~GLibInterfaceMngClass() {
    // Asks the registry instead of using instanceMng_, since a later RegisterInstance may have put
    // another instance manager in its place. The reference taken here also keeps that object alive
    // after instances_ has been emptied.
    ref_ptr<IGInstanceMng> instances;
    if (GFailed(GetInstance(kInstanceInstanceMng, instances.PrepareOutPtr()))) instances.Release();
    {
        FactoryMap dying;
        dying.swap(factories_);
    }
    if (instances) (void)instances->DiscardAll();  // teardown
    {
        InstanceMap dying;
        dying.swap(instances_);
    }
    debug_.Release();
    std::vector<ref_ptr<GLibModule>> modules;
    modules.swap(modules_);
    // Releases the modules in load order, an order that destroying the vector would not promise.
    for (ref_ptr<GLibModule>& module : modules) module.Release();
    instances.Release();
    instanceMng_.Release();
}

GResult GLibInterfaceMngClass::RegisterFactory(const GLibGUID& classId, IGFactory* factory) {
    if (factories_.count(classId)) {
        // The first registration stays. A refused factory that nobody else holds is freed.
        if (factory) {
            factory->AddRef();
            factory->Release();
        }
        return kGOk;
    }
    factories_.emplace(classId, ref_ptr<IGFactory>(factory));
    // Only accepted registrations are recorded, so a rollback cannot erase a factory that was
    // there before the entry ran.
    if (journal_) journal_->factories.push_back(classId);
    return kGOk;
}

GResult GLibInterfaceMngClass::CreateInstance(const GLibGUID& classId, void** out) {
    IGFactory* factory = FindFactory(classId);
    if (!factory || !out) return kGFail;
    IUnknown* object = factory->CreateObject();
    if (!object) return kGNoObject;
    // The caller gets a reference of its own and has to release it. On the failure paths above,
    // out is not written.
    object->AddRef();
    *out = object;
    return kGOk;
}

// The pointer returned is not counted for the caller; it is borrowed from the registry's entry.
IGFactory* GLibInterfaceMngClass::FindFactory(const GLibGUID& classId) {
    auto it = factories_.find(classId);
    return it == factories_.end() ? nullptr : it->second.Get();
}

GResult GLibInterfaceMngClass::LoadModule(const char* path) {
    if (!path) return kGModuleFailed;
    ref_ptr<GLibModule> module(GLibModule::Load(path));
    if (!module) return kGModuleFailed;
    // Compares library handles, not paths, so one library reached by two spellings of its path is
    // still recognised.
    const bool listed = std::any_of(modules_.begin(), modules_.end(), [&](const ref_ptr<GLibModule>& m) {
        return m->GetHandle() == module->GetHandle();
    });
    if (listed) return kGModuleAlready;  // releasing our module drops the extra load
    auto entry = reinterpret_cast<GLibInterfaceInitProcFn>(module->FindEntry());
    if (!entry) {
        DebugLog("ifmng", "GetProcAddress failed:%s", path);
        return kGModuleFailed;
    }
    Journal journal;
    // Snapshot of the containers listed before the entry runs; RollBack treats any container
    // outside it as the module's.
    if (instanceMng_) journal.containersBefore = instanceMng_->GetList();
    // An entry may itself call LoadModule, so the outer journal is put aside and restored
    // afterwards.
    Journal* outer = journal_;
    journal_ = &journal;
    const GResult result = entry(this);
    // Must be null during the rollback: RegisterInstance would otherwise append to the journal
    // while RollBack is iterating over it.
    journal_ = nullptr;
    if (GFailed(result)) RollBack(journal);  // nothing may point into the library once it is unloaded
    journal_ = outer;
    if (GFailed(result)) {
        DebugLog("ifmng", "LoadModule entry failed:%s", path);
        return kGModuleFailed;
    }
    // The module is listed only after its entry succeeded. Until then the local reference alone
    // keeps the library loaded, and on failure it goes at return, after the rollback.
    modules_.push_back(module);
    DebugLog("ifmng", "LoadModule OK:%s", path);
    return kGOk;
}

// Undoes a failed entry in three steps: discards the containers it added, restores the instance
// entries it touched, then drops its factories.
void GLibInterfaceMngClass::RollBack(Journal& journal) {
    if (instanceMng_) {
        // GetList returns a copy, so removing entries does not disturb the loop. If discarding one
        // container takes another off the list, RemoveInstance simply does not find that one
        // later.
        for (IGInstance* container : instanceMng_->GetList()) {
            const auto& before = journal.containersBefore;
            if (std::find(before.begin(), before.end(), container) == before.end())
                (void)instanceMng_->RemoveInstance(container);  // teardown
        }
    }
    for (auto& [instanceId, previous] : journal.instances) {
        if (previous) (void)RegisterInstance(instanceId, previous.Get());  // infallible
        else (void)RegisterInstance(instanceId, nullptr);  // infallible
    }
    for (const GLibGUID& classId : journal.factories) {
        // Holds the factory until the end of this pass, so its destructor runs after the map entry
        // is gone.
        ref_ptr<IGFactory> dying;
        auto it = factories_.find(classId);
        if (it == factories_.end()) continue;
        dying = it->second;
        factories_.erase(it);
    }
}

GResult GLibInterfaceMngClass::RegisterInstance(const GLibGUID& instanceId, IUnknown* object) {
    auto it = instances_.find(instanceId);
    if (journal_) {
        auto& touched = journal_->instances;
        const bool known = std::any_of(touched.begin(), touched.end(), [&](const auto& e) { return e.first == instanceId; });
        // Only the first touch is recorded. If an entry held A and the module registers B and then
        // C, the journal keeps A, and the rollback restores A, not B.
        if (!known) touched.emplace_back(instanceId, it == instances_.end() ? ref_ptr<IUnknown>() : it->second);
    }
    // The object replaced is released only once the registry is consistent again.
    ref_ptr<IUnknown> previous;
    if (it != instances_.end()) previous = it->second;
    if (object) {
        instances_[instanceId] = ref_ptr<IUnknown>(object);
    } else if (it != instances_.end()) {
        instances_.erase(it);
    }
    return kGOk;
}

GResult GLibInterfaceMngClass::GetInstance(const GLibGUID& instanceId, void** out) {
    auto it = instances_.find(instanceId);
    if (it == instances_.end() || !out) return kGFail;
    IUnknown* object = it->second.Get();
    if (!object) return kGFail;
    object->AddRef();
    *out = object;
    return kGOk;
}

// Blocks are uint8_t arrays, so they have to come back through Free, which uses the matching
// delete[] and accepts null. A failed allocation throws and does not return null.
void* GLibInterfaceMngClass::Alloc(size_t size) { return new uint8_t[size]; }

void GLibInterfaceMngClass::Free(void* block) { delete[] static_cast<uint8_t*>(block); }

IGIfDebug* GLibInterfaceMngClass::GetDebug() { return debug_.Get(); }
