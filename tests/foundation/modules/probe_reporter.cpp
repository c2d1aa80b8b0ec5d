#include "foundation/error_report.h"
#include "foundation/glib_interface_mng.h"

// Reports an error through the engine's error reporting, as the real modules do; it links
// the engine's foundation library, and succeeds only when that is the program's own copy,
// holding the program's manager.
extern "C" __attribute__((visibility("default"))) GResult GLibInterfaceInitProc(IGInterfaceMng* mng) {
    ReportError("probe_reporter: %s", GetInterfaceMng() == mng ? "one engine" : "a private engine");
    return GetInterfaceMng() == mng ? kGOk : kGFail;
}
