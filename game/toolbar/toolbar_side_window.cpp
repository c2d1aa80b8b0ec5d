/*
 * Builds a background and a run of buttons from rectangles of a layout picture, then lets the
 * current command decide what each Animate call does. "open" and "close" move the window through
 * PlaceAt, while an empty command hands the frame to the subclass through OnButtons. Both slides
 * are measured from the offset given to SetOffset, so a change to it shows at the next Animate.
 */
#include "game/toolbar/toolbar_side_window.h"

#include "foundation/easing.h"
#include "ui/parts/interface_picture.h"
#include "game/toolbar/toolbar_pictures.h"

ToolbarSideWindow::ToolbarSideWindow(const char* background, const char* windowLayer, const char* buttonLayer,
                                     int32_t firstPart, int32_t buttonCount, int32_t slideDistance)
    : slideDistance_(slideDistance) {
    SetFlags(0x5001);
    background_ = NewSpriteBg();
    if (background_) {
        (void)background_->SetImage(LoadInterfacePicture(background).Get());  // infallible
        (void)AddChild(background_.Get(), 0);  // infallible
    }
    SetVisible(false);
    ref_ptr<IGBg> layout = LoadInterfacePicture(kToolbarLayoutPicture);
    const GRect window = RequiredLayerRect(layout.Get(), windowLayer);
    layoutPlace_ = GPoint{window.left, window.top};
    ref_ptr<IGBg> pictures = LoadInterfacePicture(kToolbarButtonsPicture);
    for (int32_t i = 0; i < buttonCount; ++i) {
        ref_ptr<AvgToolBarButton> button(new AvgToolBarButton(pictures.Get(), firstPart + i));
        const GRect place = RequiredLayerRect(layout.Get(), buttonLayer, i);
        // Layer rectangles are in layout picture coordinates, children in window coordinates: a
        // window at left 500 and a button at left 520 give x = 20.
        button->SetPos(float(place.left - window.left), float(place.top - window.top));
        const GSize size = button->GetSize();
        button->SetCenter(float(size.width / 2), float(size.height / 2), 0);
        (void)AddChild(button.Get(), 0);  // infallible
        buttons_.push_back(button);
    }
}

// Drops the fraction so that a sliding window stands on whole pixels: offset 10.6 with dx 3 gives
// 13.
void ToolbarSideWindow::PlaceAt(int32_t dx) { SetPos(float(int32_t(offsetX_ + float(dx))), float(int32_t(offsetY_))); }

void ToolbarSideWindow::Animate(int32_t elapsedMs) {
    const std::string& command = GetCommand();
    if (command == "open") {
        SetVisible(true);
        int32_t dx = 0;
        if (elapsedMs < 0) {
            dx = slideDistance_;
        } else if (elapsedMs < kSlideMs) {
            // r runs from -1 to 0, so its square slows the slide towards the end: at 100 ms r is
            // -0.5, and a distance of 80 leaves dx at 20.
            const double r = double(elapsedMs - kSlideMs) / kSlideMs;
            dx = int32_t((r * r) * slideDistance_);
        }
        if (elapsedMs > kSlideMs) EndCommand();
        PlaceAt(dx);
    } else if (command == "close") {
        const int32_t dx = EaseInt(kEaseQuadOut, kSlideMs, elapsedMs, 0, slideDistance_);
        if (elapsedMs > kSlideMs) {
            SetVisible(false);
            EndCommand();
            (void)Detach();  // infallible
        }
        PlaceAt(dx);
    } else if (command.empty()) {
        SetPos(offsetX_, offsetY_);
        OnButtons();
        // Comes after OnButtons, which would otherwise find every button already off.
        for (ref_ptr<AvgToolBarButton>& button : buttons_) button->SetOn(false);
    } else {
        EndCommand();
    }
}
