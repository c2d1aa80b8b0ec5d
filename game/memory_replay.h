#pragma once
#include <memory>
#include <string>

#include "game/game_run_parts.h"
#include "scenario/ig_sc_player.h"
#include "screens/gallery/scene_replay.h"

// One replay of an event scene from the gallery: a game director and a toolbar of its
// own, made and started with the replay and let go with it.
class MemoryReplay final : public SceneReplay {
public:
    explicit MemoryReplay(IGScPlayer& player) : player_(player), parts_(player) {}

    void Run(const std::string& label) override;
    void Stop() override;

private:
    IGScPlayer& player_;
    GameRunParts parts_;
};

// The game's replay maker, registered while the application runs.
class MemoryReplayMaker final : public GLibUnknown<IGSceneReplayMaker> {
public:
    std::unique_ptr<SceneReplay> MakeReplay(IGScPlayer& player) override { return std::make_unique<MemoryReplay>(player); }
};
