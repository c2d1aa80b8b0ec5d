#pragma once
#include "foundation/ref_ptr.h"
#include "runtime/glib_app.h"
#include "scenario/ig_sc_player.h"

// The game's application; the program has exactly one. Its main routine starts the game
// from the settings file, plays the opening and then shows the title until quit is
// chosen. While it runs, the frame it shows is what the scenario player's saves keep as
// their thumbnail, and the player's authoring aids show their notices in it.
class AppClass : public GLibApp {
public:
    AppClass();
    ~AppClass() override;

    GResult Init() override;
    GResult Exit() override;
    GResult Main() override;

    // The start-up (game/init_from_config.cpp): the player's initialisation status,
    // negative when the game cannot start; the start-up then stops at once.
    GResult InitFromConfig();
    // The opening logos and the title menu (screens/title/); the title returns its choice
    // code and is handed the one it returned last (0 the first time).
    virtual void PlayOpening();
    virtual int32_t RunTitleMenu(int32_t previous);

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
