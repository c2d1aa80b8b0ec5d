#include "game/game_run_parts.h"

#include "foundation/error_report.h"
#include "ui/parts/app_services.h"

namespace {

// Over every sprite of the game and its screens.
constexpr int32_t kToolbarKey = 40000;

}  // namespace

GameRunParts::GameRunParts(IGScPlayer& player) : director_(new AvgDirector(&player)) {
    if (GFailed(director_->Start())) GetSystemLog().Print("game: the director could not start");
    toolbar_ = ref_ptr<AvgToolBar>(new AvgToolBar(&player));
    if (GLibRootJob* root = AppRootJob()) (void)root->AddChild(toolbar_.Get(), kToolbarKey);  // infallible
}

void GameRunParts::Stop() {
    (void)director_->Stop();  // teardown
    (void)toolbar_->Detach();  // infallible
}
