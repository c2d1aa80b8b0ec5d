#pragma once
#include "scene/sprites/glib_sprite.h"

// What stands behind the configuration screen when it is opened with a backdrop: it draws
// nothing of its own, and its fade in and out is a pause around the screen.
class AvgCfgBgImg : public GLibSprite {};
