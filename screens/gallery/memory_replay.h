#pragma once
#include <string>

#include "foundation/ref_ptr.h"
#include "scenario/ig_sc_player.h"

// One replay of an event scene from the gallery: a game director and a toolbar of its
// own, the player reset and in memory mode while the scene runs.
class MemoryReplay {
public:
    explicit MemoryReplay(IGScPlayer& player) : player_(player) {}
    ~MemoryReplay();

    // Runs the scene from its label until it returns or the player ends it. Memory mode
    // ends and the toolbar leaves with it.
    void Run(const std::string& label);
    // Stops the director once the screen has faded away from the scene.
    void Stop();

private:
    IGScPlayer& player_;
};
