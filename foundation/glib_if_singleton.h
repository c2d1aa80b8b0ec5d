#pragma once
#include "foundation/class_guids.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/ig_instance_mng.h"
#include "foundation/ref_ptr.h"

// The holder through which any code reaches "the" service of type T. It is filled on
// first use with whatever is registered under the instance GUID then, and keeps that
// answer (a null one too) until the instance manager discards its container: at
// teardown, or when SetInstance replaces it. The GUID counts only when a container is made.
template <class T>
class GLibIfSingleton {
public:
    class SingletonContainer : public GLibUnknown<IGInstance> {
    public:
        ref_ptr<IUnknown> service;

        // Drops the service and empties the holder (when it still holds this container).
        [[nodiscard]] GResult Discard() override {
            service.Release();
            if (container_.Get() == this) container_.Release();
            return kGOk;
        }
    };

    // The service (not counted for the caller), or null when none was registered when
    // the holder was first asked, or when there is no manager.
    static T* GetInstance(const GLibGUID& instanceId) { return Resolve(instanceId, nullptr); }

    // As above, but a missing service is created by its class GUID and registered under
    // the instance GUID (the stream manager is made on first use this way).
    static T* GetInstance(const GLibGUID& instanceId, const GLibGUID& classId) { return Resolve(instanceId, &classId); }

    // Registers the object under the GUID and makes the holder answer it, discarding the
    // container it held.
    static void SetInstance(const GLibGUID& instanceId, T* object) {
        IGInterfaceMng* mng = GetInterfaceMng();
        if (!mng) return;
        ref_ptr<IGInstanceMng> instances = FindInstanceMng(mng);
        if (container_.IsValid()) {
            ref_ptr<SingletonContainer> old = container_;
            if (instances) (void)instances->RemoveInstance(old.Get());  // teardown
            else (void)old->Discard();  // teardown
        }
        ref_ptr<SingletonContainer> made(new SingletonContainer);
        (void)mng->RegisterInstance(instanceId, object);  // infallible
        made->service = ref_ptr<IUnknown>(object);
        container_ = made;
        if (instances) (void)instances->AddInstance(made.Get());  // infallible
    }

private:
    static T* Resolve(const GLibGUID& instanceId, const GLibGUID* classId) {
        if (!container_.IsValid()) {
            IGInterfaceMng* mng = GetInterfaceMng();
            if (!mng) return nullptr;
            ref_ptr<SingletonContainer> made(new SingletonContainer);
            if (GFailed(mng->GetInstance(instanceId, made->service.PrepareOutPtr())) && classId &&
                GSucceeded(mng->CreateInstance(*classId, made->service.PrepareOutPtr())))
                (void)mng->RegisterInstance(instanceId, made->service.Get());  // infallible
            if (!made->service.IsValid()) made->service.Release();
            container_ = made;
            ref_ptr<IGInstanceMng> instances = FindInstanceMng(mng);
            if (!instances) return nullptr;
            (void)instances->AddInstance(made.Get());  // infallible
        }
        IUnknown* service = container_->service.Get();
        return service ? static_cast<T*>(service) : nullptr;
    }

    static ref_ptr<IGInstanceMng> FindInstanceMng(IGInterfaceMng* mng) {
        ref_ptr<IGInstanceMng> instances;
        if (GFailed(mng->GetInstance(kInstanceInstanceMng, instances.PrepareOutPtr()))) instances.Release();
        return instances;
    }

    // Empty before any code runs (constant-initialised); released at exit.
    static inline constinit ref_ptr<SingletonContainer> container_;
};
