#pragma once
#include <string>

#include "game/game_run_parts.h"
#include "scenario/ig_sc_player.h"

// One replay of an event scene from the gallery: a game director and a toolbar of its
// own, made and started with the replay and let go with it.
class MemoryReplay {
public:
    explicit MemoryReplay(IGScPlayer& player) : player_(player), parts_(player) {}

    // Runs the scene from its label in memory mode until it returns or the player ends it
    // through the "return" request. Afterwards nothing of the scene stays with the player
    // (its flags, its page, the memory marks) and the toolbar has left the screen; the
    // scene's last page stays shown until Stop.
    void Run(const std::string& label);
    // Stops the director, which takes the scene's page off the screen.
    void Stop();

private:
    IGScPlayer& player_;
    GameRunParts parts_;
};
