// The message window's reaction to the text settings of the configuration screen.
#include <algorithm>

#include "director/director/decimal_field.h"
#include "foundation/cdb_data.h"
#include "game/windows/avg_text_window.h"
#include "scenario/cdb_read.h"

namespace {

constexpr int32_t kHeroineFrameCell = 3;

// The settings "1", "0" and "-1" give 255, 175 and 95; anything further out is held to
// the alpha range instead of wrapping.
uint8_t WindowAlpha(const char* setting) {
    const int64_t alpha = 255 + 80 * (int64_t(DecimalField(setting ? setting : "")) - 1);
    return uint8_t(std::clamp<int64_t>(alpha, 0, 255));
}

// The frame cell a "textwindow" setting names; -1 for none.
int32_t FrameCellOf(const std::string& setting) {
    if (setting == "window1") return 0;
    if (setting == "window2") return 1;
    if (setting == "window3") return 2;
    return -1;
}

}  // namespace

void AVG_TextWindow::ApplyAlpha() {
    IGCDBNode* global = Global();
    IGCDBData* item = global ? global->FindData("/config/screen/textwindow_alpha") : nullptr;
    if (!item || item->GetType() != kCDBString) return;
    const uint8_t alpha = WindowAlpha(static_cast<IGCDBDataString*>(item)->GetString());
    frame_->SetAlpha(alpha);
    nameWindow_->SetAlpha(alpha);
}

void AVG_TextWindow::ApplyConfig() {
    ApplyAlpha();
    bool changed = false;
    const bool mono = FindCDBString(Global(), "/config/screen/textcolor") == "mono";
    if (mono != mono_) {
        mono_ = mono;
        changed = true;
    }
    const std::string font = FindCDBString(Global(), "config/screen/textfont");
    const std::string sizeAdjust = FindCDBString(Global(), "config/screen/textsize_adj");
    if (font != textFont_ || sizeAdjust != textSizeAdjust_) {
        textFont_ = font;
        textSizeAdjust_ = sizeAdjust;
        changed = true;
    }

    const std::string frameSetting = FindCDBString(Global(), "/config/screen/textwindow");
    if (FindCDBLong(Local(), "/Glimsy/HeroineView") == 1) {
        if (!heroineFrameShown_) {
            (void)frame_->SetPattern(kHeroineFrameCell);  // best-effort
            heroineFrameShown_ = true;
        }
    } else if (frameSetting != frameSetting_ || heroineFrameShown_) {
        // Once a heroine view was shown the cell is set on every call: nothing records
        // that it has been left.
        frameSetting_ = frameSetting;
        if (const int32_t cell = FrameCellOf(frameSetting); cell >= 0) (void)frame_->SetPattern(cell);  // best-effort
    }

    if (!changed) return;
    // The styles were registered anew with the new looks; the page is typeset again with
    // them and shown whole.
    ClearText();
    const int32_t speed = text_->GetTextSpeed();
    text_->SetTextSpeed(0);
    const std::string text = currentText_, name = currentName_, trueName = currentTrueName_;
    SetText(text.c_str());
    SetName(name.c_str(), trueName.c_str());
    text_->ShowAll();
    text_->SetTextSpeed(speed);
}
