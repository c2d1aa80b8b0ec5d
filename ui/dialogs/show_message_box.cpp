#include "ui/dialogs/show_message_box.h"

#include "ui/dialogs/avg_common_msg_box.h"
#include "ui/parts/app_services.h"
#include "runtime/frame_waits.h"
#include "runtime/glib_app_manager.h"
#include "scenario/ig_sc_player.h"

namespace {

constexpr int32_t kCentreX = 400;
constexpr int32_t kCentreY = 260;

}  // namespace

void ShowMessageBox(const char* text, int32_t mode, int32_t displayTimeMs, int32_t key, IGScPlayer* player) {
    GLibRootJob* root = AppRootJob();
    // Without a running application no frame would ever end the wait.
    if (!root || !GetCurrentApp()) return;
    ref_ptr<AvgCommonMsgBox> box(new AvgCommonMsgBox);
    box->SetText(text);
    box->SetMode(mode);
    box->displayTime = displayTimeMs;
    const GSize size = box->GetSize();
    box->SetPos(float(kCentreX - size.width / 2), float(kCentreY - size.height / 2));
    (void)root->AddChild(box.Get(), key);  // infallible
    box->RunCommandToEnd("open");
    while (!box->IsFinished()) {
        // A request posted meanwhile runs as at any wait of the story; inside a request
        // procedure the player holds it back until that one returns.
        if (player) player->DispatchRequest();
        PumpFrame();
    }
    box->RunCommandToEnd("close");
    (void)box->Detach();  // infallible
}
