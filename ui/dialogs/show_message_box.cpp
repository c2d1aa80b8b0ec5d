#include "ui/dialogs/show_message_box.h"

#include "ui/dialogs/avg_common_msg_box.h"
#include "ui/dialogs/input_hold_job.h"
#include "ui/parts/app_services.h"
#include "runtime/frame_waits.h"
#include "runtime/glib_app_manager.h"
#include "scenario/ig_sc_player.h"

namespace {

constexpr int32_t kCentreX = 400;
constexpr int32_t kCentreY = 260;

// The notice built, centred, attached and opened; null without a running application, where
// no frame would ever end the wait.
ref_ptr<AvgCommonMsgBox> OpenBox(const char* text, int32_t mode, int32_t displayTimeMs, int32_t key) {
    GLibRootJob* root = AppRootJob();
    if (!root || !GetCurrentApp()) return {};
    ref_ptr<AvgCommonMsgBox> box(new AvgCommonMsgBox);
    box->SetText(text);
    box->SetMode(mode);
    box->displayTime = displayTimeMs;
    const GSize size = box->GetSize();
    box->SetPos(float(kCentreX - size.width / 2), float(kCentreY - size.height / 2));
    (void)root->AddChild(box.Get(), key);  // infallible
    box->RunCommandToEnd("open");
    return box;
}

void CloseBox(AvgCommonMsgBox& box) {
    box.RunCommandToEnd("close");
    (void)box.Detach();  // infallible
}

}  // namespace

void ShowMessageBox(const char* text, int32_t mode, int32_t displayTimeMs, int32_t key, IGScPlayer* player) {
    const ref_ptr<AvgCommonMsgBox> box = OpenBox(text, mode, displayTimeMs, key);
    if (!box) return;
    while (!box->IsFinished()) {
        // A request posted meanwhile runs as at any wait of the story; inside a request
        // procedure the player holds it back until that one returns.
        if (player) player->DispatchRequest();
        PumpFrame();
    }
    CloseBox(*box);
}

void ShowHeldNotice(const char* text, int32_t key) {
    // Held from the first frame of the fade in to the last of the fade out.
    const ScopedInputHold hold(ScopedInputHold::kAnswerable);
    if (const ref_ptr<AvgCommonMsgBox> box = OpenBox(text, AvgCommonMsgBox::kWithOk, 0, key)) {
        // A key that went down before the notice was fully shown, such as the Return that
        // asked for it, does not answer it.
        hold.Get()->Listen();
        while (!box->IsFinished() && !hold.Get()->IsAnswered()) PumpFrame();
        CloseBox(*box);
    }
}
