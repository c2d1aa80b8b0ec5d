#include "game/dialogs/ask_yes_no.h"

#include "game/dialogs/avg_common_yes_no.h"
#include "game/parts/app_services.h"
#include "runtime/frame_waits.h"
#include "runtime/glib_app_manager.h"
#include "scenario/player_keys.h"

namespace {

constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;

}  // namespace

bool AskYesNo(const char* question, int32_t defaultButton, int32_t key, const GPoint* point) {
    GLibRootJob* root = AppRootJob();
    if (!root || !GetCurrentApp()) return false;
    ref_ptr<AvgCommonYesNo> dialog(new AvgCommonYesNo);
    dialog->SetQuestion(question);
    dialog->SetDefaultButton(defaultButton);
    root->AddChild(dialog.Get(), key);
    // One hidden frame lays it out, so that its size is known before it is placed.
    dialog->SetVisible(false);
    PumpFrame();
    const GSize size = dialog->GetSize();
    const GPoint at = point ? *point : GPoint{(kScreenWidth - size.width) / 2, (kScreenHeight - size.height) / 2};
    dialog->SetPos(float(at.x), float(at.y));
    dialog->SetVisible(true);
    dialog->SetCommand("open");
    while (dialog->IsBusy()) PumpFrame();
    while (dialog->GetAnswer() == AvgCommonYesNo::kUndecided) {
        // Only the press counts: the frame in which the key comes up again is no cancel.
        if (WentDown(AppInput(), kPlayerCancel)) dialog->PressNo();
        PumpFrame();
    }
    dialog->SetCommand("close");
    while (dialog->IsBusy()) PumpFrame();
    dialog->Detach();
    return dialog->GetAnswer() != AvgCommonYesNo::kNo;
}
