#pragma once
#include "runtime/glib_app.h"

// The game's application. Until the title and the story exist its main routine only
// runs frame steps, so the window stays up until it is closed. While it runs, the frame
// it shows is what the scenario player's saves keep as their thumbnail, and the player's
// authoring aids show their notices in it.
class AppClass : public GLibApp {
public:
    GResult Init() override;
    GResult Exit() override;
    GResult Main() override;
};
