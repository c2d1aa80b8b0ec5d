/*
 * Keeps one child sprite showing the selection picture, stretched anew when the size changes.
 */
#include "director/history/history_select_sprite_parts.h"

#include "imaging/glib_bg_mng.h"
#include "imaging/nine_slice_bg.h"

HistorySelectSpriteParts::HistorySelectSpriteParts() : picture_(NewSpriteBg()) {
    if (picture_) (void)AddChild(picture_.Get(), 0);  // infallible
}

void HistorySelectSpriteParts::Process() {
    const GSize size = GetSize();
    if (size.width == built_.width && size.height == built_.height) return;
    // Recorded before the picture is loaded, so a failed load is not repeated every frame but
    // waits for the next change of size.
    built_ = size;
    if (!picture_) return;
    const ref_ptr<IGBg> source = LoadBg("pic/parts/history/history_select.pgx", 5);
    // A missing picture, or a size of nothing, shows no highlight.
    const ref_ptr<IGBg> stretched = source ? CreateBgFromInfo(source.Get(), nullptr, size.width, size.height) : ref_ptr<IGBg>();
    (void)picture_->SetImage(stretched.Get());  // infallible
}
