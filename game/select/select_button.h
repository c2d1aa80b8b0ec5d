#pragma once
#include "foundation/ref_ptr.h"
#include "imaging/ig_bg.h"
#include "scene/widgets/glib_basic_button.h"

// A push button of the select screen over part 0 of a four-cell picture (off, on, off with
// focus, on with focus; disabled shows off), reachable from every direction key.
ref_ptr<GLibBasicButton> MakeSelectButton(IGBg* picture, bool triggerOnRelease);
