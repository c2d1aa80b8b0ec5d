#pragma once
#include "foundation/glib_interface_mng.h"
#include "foundation/ref_ptr.h"

// Creates an object by class GUID into a reference: the manager's status, and an empty
// (unfilled) reference on failure.
template <class T>
[[nodiscard]] GResult CreateInstance(const GLibGUID& classId, ref_ptr<T>& out) {
    IGInterfaceMng* mng = GetInterfaceMng();
    if (!mng) {
        out.Release();
        return kGFail;
    }
    return mng->CreateInstance(classId, out.PrepareOutPtr());
}

// The service registered under the instance GUID, with a reference for the caller; an
// empty reference when none is registered. Asked afresh each time, unlike the holders of
// GLibIfSingleton, so a service registered later is found.
template <class T>
ref_ptr<T> FindInstance(const GLibGUID& instanceId) {
    ref_ptr<T> found;
    IGInterfaceMng* mng = GetInterfaceMng();
    if (!mng || GFailed(mng->GetInstance(instanceId, found.PrepareOutPtr()))) found.Release();
    return found;
}
