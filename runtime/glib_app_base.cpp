#include "runtime/glib_app_base.h"

#include "foundation/class_guids.h"
#include "foundation/glib_interface_mng.h"
#include "runtime/glib_app_manager.h"

void GLibAppBase::CheckQuit() {
    if (quitRequested_) throw GLibAppQuitException{};
}

GResult GLibAppBase::Run() {
    running_ = true;
    Register();
    // A failed initialisation stops the run before the main job: nothing would work.
    GResult result = Init();
    if (GSucceeded(result)) {
        try {
            result = Main();
        } catch (const GLibAppQuitException&) {
            // A requested quit ends Main quietly; Exit still runs.
        }
    }
    // A failed exit (its data not saved) is the run's result when nothing failed before.
    if (const GResult exited = Exit(); GSucceeded(result) && GFailed(exited)) result = exited;
    Unregister();
    running_ = false;
    return result;
}

void GLibAppBase::Register() {
    IGApp* current = GetCurrentApp();
    if (current && current != this && current->IsRunning()) current->Quit(0);
    if (IGAppManager* known = GetAppManager()) known->SetApp(nullptr);
    ForgetAppManager();
    if (!GetAppManager()) {
        if (IGInterfaceMng* mng = GetInterfaceMng()) {
            ref_ptr<GLibAppManager> made(new GLibAppManager);
            (void)mng->RegisterInstance(kInstanceAppManager, made.Get());  // infallible
        }
    }
    if (IGAppManager* manager = GetAppManager()) manager->SetApp(this);
}

void GLibAppBase::Unregister() {
    IGApp* current = GetCurrentApp();
    if (current && current->IsRunning()) current->Quit(0);
    if (IGAppManager* manager = GetAppManager()) manager->SetApp(nullptr);
}
