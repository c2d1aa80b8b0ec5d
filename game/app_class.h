#pragma once
#include "foundation/ref_ptr.h"
#include "runtime/glib_app.h"
#include "foundation/stream.h"
#include "scenario/ig_sc_player.h"

// The game's application; the program has exactly one. Its main routine starts the game
// from the settings file, plays the opening and then shows the title until quit is
// chosen. While it runs, the frame it shows is what the scenario player's saves keep as
// their thumbnail, and the player's authoring aids show their notices in it.
class AppClass : public GLibApp {
public:
    ~AppClass() override;

    [[nodiscard]] GResult Init() override;
    [[nodiscard]] GResult Exit() override;
    [[nodiscard]] GResult Main() override;

    // The start-up (game/init_from_config.cpp): the player's initialisation status,
    // negative when the game cannot start; the start-up then stops at once.
    [[nodiscard]] GResult InitFromConfig();
    // The opening logos and the title menu (screens/title/); the title returns its choice
    // code and is handed the one it returned last (0 the first time).
    virtual void PlayOpening();
    virtual int32_t RunTitleMenu(int32_t previous);
    // Runs what the title's choice asks for (game/title_dispatch.cpp); false once quit
    // was chosen and the player let go.
    bool DispatchTitleChoice(int32_t choice);
    // A game from the start label, or from the saved state when one is given
    // (game/play_game.cpp): played pass by pass until an ending, a return to the title or
    // a saved state that cannot be loaded (kGFail, after a notice).
    [[nodiscard]] GResult RunGameSession(IGStream* saved);
    // The scenario check of every sheet with a game director of its own
    // (game/app_behavior_check.cpp): it writes the report "debug.txt" and returns after a key.
    // With flag 0 the check also looks for the files that the tables name.
    void RunBehaviorCheck(uint8_t flag);
    // The link to the sheet editor (game/app_debug_link.cpp), played with a fresh game
    // director and toolbar each time the user leaves it; only closing the program ends
    // it. With flag 1 the hero's name is asked once, at the start; with flag 0 the names
    // are emptied before every round. Returns only when the link cannot be opened.
    void RunDebugLink(uint8_t flag);

    // Uninitialises the scenario player (which saves the global data) and lets go of it.
    void TermPlayer();
    // Null until the start-up has made it and after TermPlayer.
    IGScPlayer* GetPlayer() { return player_.Get(); }

private:
    // Reported, so that a start that fails never ends the program without a word.
    [[nodiscard]] GResult FailStart(GResult status);
    // The player's pending load, when there is one, played as a game.
    void PlayPendingLoad();

    ref_ptr<IGScPlayer> player_;
};

// The scenario player of the running application (the application manager's, when it is
// an AppClass); null while there is none.
IGScPlayer* GetScPlayer();
// How often the game has been ended, as the global data counts it; 0 without a player.
int32_t GetExitCount();
