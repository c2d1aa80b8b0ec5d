#pragma once
#include "foundation/glib_interface_mng.h"
#include "foundation/ref_ptr.h"

// Creates an object by class GUID into a reference: the manager's status, and an empty
// (unfilled) reference on failure.
template <class T>
GResult CreateInstance(const GLibGUID& classId, ref_ptr<T>& out) {
    IGInterfaceMng* mng = GetInterfaceMng();
    if (!mng) {
        out.Release();
        return kGFail;
    }
    return mng->CreateInstance(classId, out.PrepareOutPtr());
}
