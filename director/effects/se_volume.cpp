/*
 * Finds the sound-effect manager and computes a cosine volume ramp. Halfway from -7000 to 0, g is
 * about 0.29 and the volume about -4950.
 */
#include "director/effects/se_volume.h"

#include <cmath>

#include "foundation/class_guids.h"
#include "foundation/glib_if_singleton.h"
#include "runtime/sound/ig_se_mng.h"

IGSeMng* SeManager() { return GLibIfSingleton<IGSeMng>::GetInstance(kInstanceSeMng); }

int32_t SeRampIn(int32_t from, int32_t to, int32_t t, int32_t duration) {
    const float g = 1.0f - std::cos(kSePi / 2.0f * float(t) / float(duration));
    return int32_t(float(from) * (1.0f - g) + float(to) * g);
}
