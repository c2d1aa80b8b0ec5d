#pragma once
#include <memory>
#include <string>

#include "foundation/iunknown.h"

class IGScPlayer;

// One replay of an event scene from the gallery. A run of the story needs the game's own
// director and toolbar, so the game makes it: once made, the director has started and the
// toolbar is over the game; both are let go with the replay.
class SceneReplay {
public:
    SceneReplay() = default;
    SceneReplay(const SceneReplay&) = delete;
    SceneReplay& operator=(const SceneReplay&) = delete;
    virtual ~SceneReplay() = default;

    // Runs the scene from its label in memory mode until it returns or the player ends it
    // through the "return" request. Afterwards nothing of the scene stays with the player
    // (its flags, its page, the memory marks) and the toolbar has left the screen; the
    // scene's last page stays shown until Stop.
    virtual void Run(const std::string& label) = 0;
    // Stops the director, which takes the scene's page off the screen.
    virtual void Stop() = 0;
};

// The service registered under kInstanceSceneReplayMaker; without it no scene is replayed.
class IGSceneReplayMaker : public IUnknown {
public:
    virtual std::unique_ptr<SceneReplay> MakeReplay(IGScPlayer& player) = 0;
};
