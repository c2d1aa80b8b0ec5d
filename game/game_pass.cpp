#include "game/game_pass.h"

#include "foundation/cdb_data.h"
#include "game/director_with_toolbar.h"
#include "runtime/frame_waits.h"
#include "scenario/ig_sc_player.h"
#include "scene/transitions/scene_fades.h"

GamePassResult RunGamePass(IGScPlayer& player) {
    GamePassResult result;
    DirectorWithToolbar stage(player);
    IGCDBNode* system = player.GetSystemCDB();
    system->GetStringData("exit/code")->SetString("");
    player.Run(&stage.Director());
    const char* code = system->GetStringData("exit/code")->GetString();
    result.exitCode = code ? code : "";
    // The screen as the story left it is where the next screen change starts from.
    PumpFrame();
    PrepareFade();
    PumpFrame();
    stage.Stop();
    result.resume = ref_ptr<IGStream>(stage.Director().GetResumeStream());
    return result;
}
