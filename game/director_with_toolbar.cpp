#include "game/director_with_toolbar.h"

#include "game/parts/app_services.h"

namespace {

// Above the story and the system menus, below the yes/no dialog.
constexpr int32_t kToolbarKey = 40000;

}  // namespace

DirectorWithToolbar::DirectorWithToolbar(IGScPlayer& player) : director_(new AvgDirector(&player)) {
    director_->Start();
    toolbar_ = ref_ptr<AvgToolBar>(new AvgToolBar(&player));
    if (GLibRootJob* root = AppRootJob()) root->AddChild(toolbar_.Get(), kToolbarKey);
}

void DirectorWithToolbar::Stop() {
    director_->Stop();
    toolbar_->Detach();
}
