#pragma once
#include "foundation/ref_ptr.h"
#include "runtime/glib_app.h"
#include "scenario/ig_sc_player.h"

// The game's application; the program has exactly one. Until the title and the story
// exist its main routine only runs frame steps, so the window stays up until it is
// closed. While it runs, the frame it shows is what the scenario player's saves keep as
// their thumbnail, and the player's authoring aids show their notices in it.
class AppClass : public GLibApp {
public:
    AppClass();
    ~AppClass() override;

    GResult Init() override;
    GResult Exit() override;
    GResult Main() override;

    // Uninitialises the scenario player (which saves the global data) and lets go of it.
    void TermPlayer();
    // Null until the start-up has made it and after TermPlayer.
    IGScPlayer* GetPlayer() { return player_.Get(); }

private:
    // Reported, so that a start that fails never ends the program without a word.
    GResult FailStart(GResult status);

    ref_ptr<IGScPlayer> player_;
};

// The scenario player of the one AppClass; null while there is none.
IGScPlayer* GetScPlayer();
// How often the game has been ended, as the global data counts it; 0 without a player.
int32_t GetExitCount();
