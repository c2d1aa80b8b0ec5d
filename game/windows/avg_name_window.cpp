/*
 * Fades a name plate and the name on it in and out. Open and Close only post a command; Animate
 * carries it out, sets the open flag and places both sprites through ShowAt. The plate's image
 * decides the window size and both clips, so each change of picture or name sprite ends in
 * FitToPlate.
 */
#include "game/windows/avg_name_window.h"

#include "foundation/easing.h"

namespace {
constexpr int32_t kHighlightOffset = 2;  // the highlight of cell n is cell n + 2
}  // namespace

AVG_NameWindow::AVG_NameWindow() : plate_(new GLibSpriteBg), highlight_(new GLibSpriteBg) {
    (void)AddChild(plate_.Get(), 0);  // infallible
    highlight_->SetBltType(kBgBltAdditive);
    (void)plate_->AddChild(highlight_.Get(), 0);  // infallible
}

void AVG_NameWindow::SetPicture(IGBg* picture, int32_t pattern) {
    (void)plate_->SetImage(picture);  // infallible
    (void)plate_->SetPattern(pattern);  // best-effort
    (void)highlight_->SetImage(picture);  // infallible
    (void)highlight_->SetPattern(pattern + kHighlightOffset);  // best-effort
    // Has to follow the new image and pattern, since the size is read back from the plate.
    FitToPlate();
}

void AVG_NameWindow::SetNameSprite(GLibTextSprite* name, int32_t x, int32_t y) {
    name_ = ref_ptr<GLibTextSprite>(name);
    if (name_) (void)AddChild(name_.Get(), 0);  // infallible
    nameX_ = x;
    nameY_ = y;
    FitToPlate();
}

void AVG_NameWindow::FitToPlate() {
    const GSize size = plate_->GetSize();
    SetSize(size.width, size.height);
    const GRect clip{0, 0, size.width, size.height};
    plate_->SetClipRect(&clip);
    if (name_) name_->SetClipRect(&clip);
}

// A running fade makes the plate visible again in its next frame through ShowAt.
void AVG_NameWindow::SetVisible(bool visible) {
    plate_->SetVisible(visible);
}

// Only stored here. A running fade reads the value in each frame, while a plate at rest keeps its
// old alpha until the next command.
void AVG_NameWindow::SetAlpha(uint8_t alpha) { plateAlpha_ = alpha; }

void AVG_NameWindow::Open() {
    if (open_) return;
    // Ends whatever command is still running, so the new one takes its place.
    EndCommand();
    (void)SetCommand("open");  // infallible
}

void AVG_NameWindow::Close() {
    if (!open_) return;
    EndCommand();
    (void)SetCommand("close");  // infallible
}

void AVG_NameWindow::ShowAt(uint8_t plateAlpha, uint8_t nameAlpha) {
    plate_->SetVisible(true);
    plate_->SetPos(0, 0, 0);
    plate_->SetAlpha(plateAlpha);
    if (name_) {
        name_->SetPos(float(nameX_), float(nameY_), 0);
        name_->SetAlpha(nameAlpha);
        name_->SetVisible(true);
    }
}

void AVG_NameWindow::Animate(int32_t elapsedMs) {
    const std::string command = GetCommand();
    if (command.empty()) return;
    if (command == "open") {
        open_ = true;
        // The last step writes the exact end values instead of relying on the easing, and skipping
        // jumps straight to it.
        if (elapsedMs > kOpenMs || IsSkipping()) {
            ShowAt(plateAlpha_, 255);
            EndCommand();
        } else {
            ShowAt(EaseByte(kEaseLinear, kOpenMs, elapsedMs, 0, plateAlpha_),
                   uint8_t(EaseInt(kEaseLinear, kOpenMs, elapsedMs, 0, 255)));
        }
    } else if (command == "close") {
        open_ = false;
        if (elapsedMs > kCloseMs || IsSkipping()) {
            plate_->SetVisible(false);
            plate_->SetAlpha(0);
            if (name_) name_->SetVisible(false);
            EndCommand();
        } else {
            // The name always fades from 255, the plate from its own target: with a plate alpha of
            // 175, halfway at 50 ms they stand near 127 and 87.
            ShowAt(EaseByte(kEaseLinear, kCloseMs, elapsedMs, plateAlpha_, 0),
                   uint8_t(EaseInt(kEaseLinear, kCloseMs, elapsedMs, 255, 0)));
        }
    } else {
        EndCommand();
    }
}
