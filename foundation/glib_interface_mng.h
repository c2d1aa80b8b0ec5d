#pragma once
#include "foundation/glib_object.h"
#include "foundation/ig_interface_mng.h"

// The process-global interface manager: null before creation and after teardown.
IGInterfaceMng* GetInterfaceMng();

// Creates, counts once, publishes and initialises the global manager; kGFail when one
// exists already.
[[nodiscard]] GResult CreateInterfaceMng();
// Releases and clears the global manager; its teardown runs when the count reaches 0.
void DestroyInterfaceMng();
// For the program's own entry: takes the manager it is handed as the global without
// counting it. False when a global is set already.
bool AdoptInterfaceMng(IGInterfaceMng* mng);

// Loads every module file matching the pattern: a folder and a file name that may hold
// '*' and '?' (matched without case on single-byte letters). 0 when at least one module
// loaded or was loaded already, kGFail when nothing matched or nothing loaded.
[[nodiscard]] GResult LoadModules(const char* pattern);

// The scoped owner on the entry function's stack: creates the global manager and tears it
// down at the end of the scope. Where a manager exists already, that one is used and left
// to whoever made it.
class GLibInterfaceMng : public GLibObject {
public:
    GLibInterfaceMng() : created_(GSucceeded(CreateInterfaceMng())) {}
    ~GLibInterfaceMng() override {
        if (created_) DestroyInterfaceMng();
    }
    GLibInterfaceMng(const GLibInterfaceMng&) = delete;
    GLibInterfaceMng& operator=(const GLibInterfaceMng&) = delete;

private:
    const bool created_;
};
