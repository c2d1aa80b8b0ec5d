#pragma once
#include "runtime/glib_app.h"

// The game's application. Until the title and the story exist its main routine only
// runs frame steps, so the window stays up until it is closed.
class AppClass : public GLibApp {
public:
    GResult Main() override;
};
