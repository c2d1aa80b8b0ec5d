#include "game/game_run_parts.h"

#include "ui/parts/app_services.h"

namespace {

// Over every sprite of the game and its screens.
constexpr int32_t kToolbarKey = 40000;

}  // namespace

GameRunParts::GameRunParts(IGScPlayer& player) : director_(new AvgDirector(&player)) {
    director_->Start();
    toolbar_ = ref_ptr<AvgToolBar>(new AvgToolBar(&player));
    if (GLibRootJob* root = AppRootJob()) root->AddChild(toolbar_.Get(), kToolbarKey);
}

void GameRunParts::Stop() {
    director_->Stop();
    toolbar_->Detach();
}
