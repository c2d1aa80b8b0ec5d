/*
 * Polls the focused widget once per Process call and turns its tip text into a button number,
 * which picks the layer of the tips picture to show. The timer serves only as a two-state flag:
 * the first call with a button focused sets it, and later calls load the picture and place it.
 * Going straight from one button to another keeps the flag, so the new tip appears without the
 * wait.
 */
#include "game/toolbar/toolbar_tips.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "ui/parts/app_services.h"
#include "ui/parts/interface_picture.h"
#include "game/toolbar/toolbar_pictures.h"
#include "scene/widgets/glib_ui_sprite.h"

namespace {
constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;
constexpr int32_t kButtonCount = 13;
constexpr char kTipPrefix[] = "toolbar:";
constexpr size_t kTipPrefixLength = sizeof(kTipPrefix) - 1;
}  // namespace

ToolbarTips::ToolbarTips() {
    tip_ = NewSpriteBg();
    if (tip_) {
        AddChild(tip_.Get(), 0);
        tip_->SetVisible(false);
    }
}

int32_t ToolbarTips::ButtonOfTip(const char* tip) {
    if (!tip || std::strncmp(tip, kTipPrefix, kTipPrefixLength) != 0) return -1;
    const long number = std::atol(tip + kTipPrefixLength);
    // The range is checked while the number is still a long, before it is narrowed; "toolbar:12"
    // gives 12 and "toolbar:13" gives -1.
    return number >= 0 && number < kButtonCount ? int32_t(number) : -1;
}

void ToolbarTips::Process() {
    int32_t x = -100, y = -100;
    bool visible = false;
    GLibRootJob* root = AppRootJob();
    auto* focus = root ? dynamic_cast<GLibUISprite*>(root->GetFocus()) : nullptr;
    const int32_t button = focus ? ButtonOfTip(focus->GetTip(0)) : -1;
    if (button >= 0) {
        if (tipTimer_.GetState() == kNoTip) {
            tipTimer_.Set(0, kShowing);
        } else {
            if (button != current_ && tip_) {
                tip_->SetImageLayer(LoadInterfacePicture(kToolbarTipsPicture).Get(), "%parts", button);
                current_ = button;
            }
            visible = true;
            IGInput* input = AppInput();
            const GPoint pointer = input ? *input->GetMousePos() : GPoint{};
            const GSize size = tip_ ? tip_->GetSize() : GSize{};
            // With a tip 120 wide, a pointer at x = 750 gives 680; the outer max keeps the left
            // edge on screen if the tip is wider than the screen.
            x = std::max(0, pointer.x > kScreenWidth - size.width ? kScreenWidth - size.width : pointer.x);
            y = std::max(0, std::min(pointer.y, kScreenHeight) - size.height);
        }
    } else {
        if (tipTimer_.GetState() != kNoTip) tipTimer_.Set(0, kNoTip);
        // Forgetting the button makes the next tip load its picture again, even for the same
        // button.
        current_ = -1;
    }
    if (tip_ && tip_->HasParent()) {
        tip_->SetVisible(visible);
        tip_->SetPos(float(x), float(y));
    }
}
