#include "game/game_pass.h"

#include "foundation/cdb_data.h"
#include "game/game_run_parts.h"
#include "runtime/frame_waits.h"
#include "scenario/ig_sc_player.h"
#include "scene/transitions/scene_fades.h"

GamePassResult RunGamePass(IGScPlayer& player) {
    GamePassResult result;
    GameRunParts parts(player);
    IGCDBNode* system = player.GetSystemCDB();
    (void)system->GetStringData("exit/code")->SetString("");  // infallible
    (void)player.Run(parts.GetDirector());  // infallible
    const char* code = system->GetStringData("exit/code")->GetString();
    result.exitCode = code ? code : "";
    // The screen as the story left it is where the next screen change starts from.
    PumpFrame();
    PrepareFade();
    PumpFrame();
    parts.Stop();
    result.resume = ref_ptr<IGStream>(parts.GetDirector()->GetResumeStream());
    return result;
}
