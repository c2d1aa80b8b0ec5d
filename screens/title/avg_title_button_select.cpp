/*
 * Moves and fades one cursor picture on two separate clocks, move_ for the glide and fade_ for the
 * appearance. Buttons register heights through AddEntry, MoveToButton picks a target from them,
 * and Process works out position and alpha from the elapsed times once Start has been called.
 */
#include "screens/title/avg_title_button_select.h"

#include <cmath>
#include <numbers>

#include "screens/title/title_pictures.h"

namespace {
// Past this the glide is long over and the cursor rests.
constexpr int32_t kRestMs = 1000;
}  // namespace

AvgTitleButtonSelect::AvgTitleButtonSelect() : picture_(NewSpriteBg()) {
    const ref_ptr<IGBg> title = title_pictures::Load(title_pictures::kTitle);
    const GRect first = title_pictures::LayerRect(title.Get(), "%sel", 0);
    x_ = first.left;
    // Equal start and target mean no glide until a button asks for one.
    startY_ = targetY_ = first.top;
    if (!picture_) return;
    (void)picture_->SetImage(title_pictures::Load(title_pictures::kCursor).Get());  // infallible
    picture_->SetPos(float(x_), float(startY_));
    picture_->SetAlpha(0);
    (void)AddChild(picture_.Get(), 0);  // infallible
}

AvgTitleButtonSelect::~AvgTitleButtonSelect() = default;

void AvgTitleButtonSelect::AddEntry(int32_t index, int32_t y) {
    // The two deques run in parallel: position i in both belongs to the same button.
    indices_.push_back(index);
    ys_.push_back(y);
}

void AvgTitleButtonSelect::MoveToButton(int32_t index) {
    for (size_t i = 0; i < indices_.size(); ++i) {
        if (indices_[i] != index) continue;
        // Starting from the picture's present height keeps a change of target in mid-glide from
        // making the cursor jump.
        startY_ = picture_ ? int32_t(picture_->GetPos().y) : targetY_;
        targetY_ = ys_[i];
        move_.Set(0, 0);
        return;
    }
}

void AvgTitleButtonSelect::Start(int32_t delayMs) {
    active_ = true;
    fade_.Set(0, 0);
    fadeDelay_ = delayMs;
}

void AvgTitleButtonSelect::Process() {
    const int32_t m = move_.GetTime();
    if (!active_ || !picture_) return;
    const int32_t f = fade_.GetTime() - fadeDelay_;
    // At 200 ms past the delay the alpha is 255 * 200 / 400 = 127.
    picture_->SetAlpha(f < 0 ? 0 : f < kFadeInMs ? uint8_t(255 * f / kFadeInMs) : 255);
    if (m > kRestMs) return;
    int32_t y = targetY_;
    // The sine slows the glide towards its end: from 100 to 200, half the time (150 ms) already
    // gives 170. From 300 ms on, y is exactly the target.
    if (startY_ != targetY_ && m < kGlideMs)
        y = m < 0 ? startY_
                  : startY_ + int32_t((targetY_ - startY_) * std::sin(std::numbers::pi / 2 * m / kGlideMs));
    picture_->SetPos(float(x_), float(y));
}
