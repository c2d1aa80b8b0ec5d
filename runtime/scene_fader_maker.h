#pragma once
#include "foundation/ref_ptr.h"
#include "runtime/ig_scene_fader.h"

class IGDisplay;

// The scene fader is built by the sprite subsystem, which lies above the runtime: it
// installs its maker here, and the display asks for a new fader whenever it makes its
// draw surface. The fader keeps a plain pointer to the display.
using SceneFaderMaker = ref_ptr<IGSceneFader> (*)(IGDisplay* display);

// Null removes the maker.
void SetSceneFaderMaker(SceneFaderMaker maker);
// An empty reference while no maker is installed.
ref_ptr<IGSceneFader> MakeSceneFader(IGDisplay* display);
