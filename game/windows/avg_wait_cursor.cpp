#include "game/windows/avg_wait_cursor.h"

#include "imaging/glib_bg_mng.h"

namespace {
constexpr char kPicture[] = "parts/frame/waitcur.pgx";
constexpr int32_t kLoadFlags = 5;
constexpr int32_t kRunning = 1;
}  // namespace

AvgWaitCursor::AvgWaitCursor() : picture_(new GLibSpriteBg) {
    timer_.Set(0, kRunning);
    picture_->SetImage(LoadBg(kPicture, kLoadFlags).Get());
    picture_->SetPattern(0);
    picture_->SetCenterMode(kCentreMiddle | kCentreVMiddle);
    picture_->SetPos(0, 0, 0);
    AddChild(picture_.Get(), 0);
}

void AvgWaitCursor::Process() {
    picture_->SetPattern((timer_.GetTime() % kCycleMs) / kCellMs);
}
