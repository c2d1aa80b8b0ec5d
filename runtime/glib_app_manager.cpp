/*
 * Looks the application manager up through the interface manager on first use and keeps a
 * reference to it; a failed lookup leaves nothing kept, so the next call asks again.
 */
#include "runtime/glib_app_manager.h"

#include "foundation/class_guids.h"
#include "foundation/glib_interface_mng.h"

namespace {
ref_ptr<IGAppManager> g_manager;
}

IGAppManager* GetAppManager() {
    if (!g_manager.IsValid()) {
        IGInterfaceMng* mng = GetInterfaceMng();
        if (!mng || GFailed(mng->GetInstance(kInstanceAppManager, g_manager.PrepareOutPtr()))) g_manager.Release();
    }
    return g_manager.Get();
}

void ForgetAppManager() { g_manager.Release(); }

IGApp* GetCurrentApp() {
    IGAppManager* manager = GetAppManager();
    return manager ? manager->GetApp() : nullptr;
}
