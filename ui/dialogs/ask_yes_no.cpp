#include "ui/dialogs/ask_yes_no.h"

#include "ui/dialogs/avg_common_yes_no.h"
#include "ui/dialogs/place_dialog.h"
#include "ui/parts/app_services.h"
#include "runtime/frame_waits.h"
#include "runtime/glib_app_manager.h"
#include "scenario/player_keys.h"

bool AskYesNo(const char* question, int32_t defaultButton, int32_t key, const GPoint* point) {
    GLibRootJob* root = AppRootJob();
    if (!root || !GetCurrentApp()) return false;
    ref_ptr<AvgCommonYesNo> dialog(new AvgCommonYesNo);
    dialog->SetQuestion(question);
    dialog->SetDefaultButton(defaultButton);
    PlaceDialog(*root, *dialog, key, point);
    dialog->RunCommandToEnd("open");
    while (dialog->GetAnswer() == AvgCommonYesNo::kUndecided) {
        // Any state of the cancel action answers No: held from before the dialog opened, or
        // let go while it waits, as well as pressed.
        IGInput* input = AppInput();
        if (input && input->GetState(kPlayerCancel) != 0) dialog->PressNo();
        PumpFrame();
    }
    dialog->RunCommandToEnd("close");
    (void)dialog->Detach();  // infallible
    return dialog->GetAnswer() != AvgCommonYesNo::kNo;
}
