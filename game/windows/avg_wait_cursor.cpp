/*
 * Loads the picture once in the constructor, then derives the cell from elapsed time on each
 * Process, so it keeps no frame counter.
 */
#include "game/windows/avg_wait_cursor.h"

#include "imaging/glib_bg_mng.h"

namespace {
constexpr char kPicture[] = "parts/frame/waitcur.pgx";
constexpr int32_t kLoadFlags = 5;
constexpr int32_t kRunning = 1;
}  // namespace

AvgWaitCursor::AvgWaitCursor() : picture_(new GLibSpriteBg) {
    timer_.Set(0, kRunning);
    (void)picture_->SetImage(LoadBg(kPicture, kLoadFlags).Get());  // infallible
    (void)picture_->SetPattern(0);  // best-effort
    picture_->SetCenterMode(kCentreMiddle | kCentreVMiddle);
    picture_->SetPos(0, 0, 0);
    (void)AddChild(picture_.Get(), 0);  // infallible
}

// At 4700 ms the remainder is 1700 and the cell 1700 / 500 = 3.
void AvgWaitCursor::Process() {
    (void)picture_->SetPattern((timer_.GetTime() % kCycleMs) / kCellMs);  // best-effort
}
