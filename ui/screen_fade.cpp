/*
 * Runs the fade through RunFader, with a temporary reference holding the fader during the call.
 */
#include "ui/screen_fade.h"

#include "foundation/easing.h"
#include "foundation/ref_ptr.h"
#include "scene/transitions/scene_fades.h"
#include "scene/transitions/sf_cross_fade.h"

void CrossFadeScreen(int32_t ms) { RunFader(ref_ptr<IGFaderPlugin>(new SfCrossFade(kEaseSineInOut)).Get(), ms); }
