#include "foundation/status.h"

class IGInterfaceMng;

// Module entry: receives the program's interface manager and registers this module's classes.
extern "C" __attribute__((visibility("default"))) GResult GLibInterfaceInitProc(IGInterfaceMng*) { return kGOk; }
