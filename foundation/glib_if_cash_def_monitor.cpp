/*
 * Probes the reference count by taking and dropping one reference; a remainder of 1 means a single
 * holder, and null may go.
 */
#include "foundation/glib_if_cash_def_monitor.h"

bool GLibIfCashDefMonitor::CanPurge(IUnknown* object) {
    if (!object) return true;
    object->AddRef();
    return object->Release() == 1;
}
