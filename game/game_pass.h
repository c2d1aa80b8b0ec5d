#pragma once
#include <string>

#include "foundation/ref_ptr.h"
#include "foundation/stream.h"

class IGScPlayer;

// What one run of the story left behind.
struct GamePassResult {
    // The scenario's exit code: empty after a return to the title or a load asked for
    // during the game, else the ending (or the way to the gallery) it names.
    std::string exitCode;
    // The game as the story left it for the gallery, to go on from once the gallery closes;
    // empty when the story did not leave for the gallery or the state could not be saved.
    ref_ptr<IGStream> resume;
};

// One pass of a game: a fresh game director and toolbar, the player run with them until
// the scenario exits or a request ends the run, and the screen as it was left captured as
// the start of the next screen change. Director and toolbar are gone when it returns.
GamePassResult RunGamePass(IGScPlayer& player);
