#include "game/game_pass.h"

#include "foundation/cdb_data.h"
#include "game/director/avg_director.h"
#include "game/parts/app_services.h"
#include "game/toolbar/avg_tool_bar.h"
#include "runtime/frame_waits.h"
#include "scenario/ig_sc_player.h"
#include "scene/transitions/scene_fades.h"

namespace {

constexpr int32_t kToolbarKey = 40000;

}  // namespace

GamePassResult RunGamePass(IGScPlayer& player) {
    GamePassResult result;
    ref_ptr<AvgDirector> director(new AvgDirector(&player));
    director->Start();
    ref_ptr<AvgToolBar> toolbar(new AvgToolBar(&player));
    if (GLibRootJob* root = AppRootJob()) root->AddChild(toolbar.Get(), kToolbarKey);
    IGCDBNode* system = player.GetSystemCDB();
    system->GetStringData("exit/code")->SetString("");
    player.Run(director.Get());
    const char* code = system->GetStringData("exit/code")->GetString();
    result.exitCode = code ? code : "";
    // The screen as the story left it is where the next screen change starts from.
    PumpFrame();
    PrepareFade();
    PumpFrame();
    director->Stop();
    result.resume = ref_ptr<IGStream>(director->GetResumeStream());
    toolbar->Detach();
    return result;
}
