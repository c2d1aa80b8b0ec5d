#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/glib_guid.h"
#include "foundation/glib_instance_mng.h"
#include "foundation/ig_factory.h"
#include "foundation/ig_if_debug.h"
#include "foundation/ig_interface_mng.h"
#include "foundation/ref_ptr.h"

namespace platform {
class ModuleLibrary;
}

// The interface manager: factories by class GUID, services by instance GUID, loaded
// modules in load order. Both registries are hash tables whose keys compare all sixteen
// bytes of the GUID; the engine's 32-bit hash only picks the bucket.
class GLibInterfaceMngClass : public GLibUnknown<IGInterfaceMng> {
public:
    // One loaded module; unloading the library is its destructor's job.
    class GLibModule : public GLibObject {
    public:
        // Null when the library cannot be loaded.
        static GLibModule* Load(const std::string& path);
        ~GLibModule() override;
        void* GetHandle() const;
        void* FindEntry() const;
        const std::string& GetPath() const { return path_; }

    private:
        GLibModule(std::string path, std::unique_ptr<platform::ModuleLibrary> library);
        std::string path_;
        std::unique_ptr<platform::ModuleLibrary> library_;
    };

    GLibInterfaceMngClass() = default;
    ~GLibInterfaceMngClass() override;

    // Registers the manager's own classes and the program's, the instance manager and
    // the debug tracker. Needs this manager to be the global one already.
    [[nodiscard]] GResult Initialize();

    [[nodiscard]] GResult RegisterFactory(const GLibGUID& classId, IGFactory* factory) override;
    [[nodiscard]] GResult CreateInstance(const GLibGUID& classId, void** out) override;
    IGFactory* FindFactory(const GLibGUID& classId) override;
    [[nodiscard]] GResult LoadModule(const char* path) override;
    [[nodiscard]] GResult RegisterInstance(const GLibGUID& instanceId, IUnknown* object) override;
    [[nodiscard]] GResult GetInstance(const GLibGUID& instanceId, void** out) override;
    void* Alloc(size_t size) override;
    void Free(void* block) override;
    IGIfDebug* GetDebug() override;

private:
    // What a module's entry registers, so that a failing entry can be undone before its
    // library goes: factories it added, and the instance entries it touched with what
    // they held before.
    struct Journal {
        std::vector<GLibGUID> factories;
        std::vector<std::pair<GLibGUID, ref_ptr<IUnknown>>> instances;  // empty ref: no entry before
        std::vector<IGInstance*> containersBefore;
    };
    void RollBack(Journal& journal);

    using FactoryMap = std::unordered_map<GLibGUID, ref_ptr<IGFactory>, GLibGUIDHash>;
    using InstanceMap = std::unordered_map<GLibGUID, ref_ptr<IUnknown>, GLibGUIDHash>;

    FactoryMap factories_;
    std::vector<ref_ptr<GLibModule>> modules_;
    InstanceMap instances_;
    ref_ptr<IGIfDebug> debug_;
    ref_ptr<GLibInstanceMng> instanceMng_;  // the one made at initialisation
    Journal* journal_ = nullptr;            // while a module's entry runs
};
