/*
 * Looks up the shared root job, input and mouse, and tests an action for kInputFirst.
 */
#include "ui/parts/app_services.h"

#include "foundation/class_guids.h"
#include "foundation/glib_if_singleton.h"

GLibRootJob* AppRootJob() { return GLibIfSingleton<GLibRootJob>::GetInstance(kInstanceRootJob); }

IGInput* AppInput() { return GLibIfSingleton<IGInput>::GetInstance(kInstanceInput); }

IGMouse* AppMouse() { return GLibIfSingleton<IGMouse>::GetInstance(kInstanceMouse); }

// A null input counts as no press.
bool WentDown(IGInput* input, uint32_t action) { return input && (input->GetState(action) & kInputFirst) != 0; }
