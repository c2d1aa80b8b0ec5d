#include "director/stands/glib_stx_sprite.h"

#include <utility>

#include "foundation/error_report.h"

GLibStxSprite::GLibStxSprite(BlinkRandom random) : random_(std::move(random)) {}

GResult GLibStxSprite::SetFile(GLibStxFile* file) {
    if (!file || !file->IsLoaded()) return kGFail;
    file_ = ref_ptr<GLibStxFile>(file);
    const GRect& r = file->GetStandRect();
    SetPos(float(r.left), float(r.top));
    SetSize(r.Width(), r.Height());
    return kGOk;
}

GResult GLibStxSprite::STX_SetStand(const char* cloth, int32_t face) {
    // A combination the file lacks keeps the previous look; the log tells the author why.
    if (file_ && GFailed(file_->GetData(cloth, face, state_)))
        GetSystemLog().Print("stand: %s has no picture for cloth %s, face %d",
                             file_->GetPath().empty() ? "a stand file" : file_->GetPath().c_str(), cloth ? cloth : "",
                             int(face));
    // The previous body sprite is held by nobody but this sprite now, so it leaves the
    // tree at the next update.
    body_ = NewSpriteBg();
    if (body_) {
        (void)body_->SetImage(state_.body.Get());  // infallible
        body_->SetPos(float(state_.baseRect.left), float(state_.baseRect.top));
        (void)AddChild(body_.Get(), 0);  // infallible
    }
    blinkTimer_.Set(0, 0);
    if (state_.faceOption == "eye") schedule_ = MakeBlinkSchedule(random_);
    return kGOk;
}

void GLibStxSprite::Process() {
    const std::vector<StandFrame>& frames = state_.frames;
    if (frames.size() >= 2) {
        if (!face_) {
            face_ = NewSpriteBg();
            if (!face_) return;
            (void)AddChild(face_.Get(), 1);  // infallible
        }
        const int32_t index = BlinkFrameAt(schedule_, blinkTimer_.GetTime());
        const StandFrame& frame = frames[size_t(index) % frames.size()];
        (void)face_->SetImage(frame.picture.Get());  // infallible
        face_->SetPos(float(frame.rect.left), float(frame.rect.top));
    } else if (face_) {
        (void)face_->Detach();  // infallible
        face_.Release();
    }
}
