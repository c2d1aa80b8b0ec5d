/*
 * Turns the music table into a column of toggle buttons of which at most one stays lit. Setup
 * fills tracks_ and buttons_ in the same order, so one index, also kept in current_, serves both.
 * In idle frames FollowButtons looks for a button that is on but not current, plays its track and
 * then sets all buttons to agree with current_. OnClosing stops the music only if PlayTrack was
 * used.
 */
#include "screens/gallery/tesh_memory_bgm_win.h"

#include <string>

#include "ui/parts/interface_picture.h"
#include "screens/gallery/gallery_music.h"
#include "screens/gallery/gallery_pictures.h"

namespace {

constexpr int32_t kButtonKey = 0;

}  // namespace

void TeshMemoryBgmWin::Setup(IGCDBNode* table) {
    for (int32_t number = 1; number < kTrackLimit; ++number) {
        MusicTrack track;
        if (!ReadMusicTable(table, number, track)) continue;
        // The size before the push is the index this track is about to get; it is not number - 1
        // when the table has gaps.
        if (track.filename == kGalleryMusicFile) current_ = int32_t(tracks_.size());
        tracks_.push_back(track);
    }
    for (size_t i = 0; i < tracks_.size(); ++i) {
        buttons_.emplace_back(new MemoryBgmButton(int32_t(i), tracks_[i].title.c_str()));
        (void)AddChild(buttons_.back().Get(), kButtonKey);  // infallible
    }
    PlaceButtons();
    if (current_ != kNoTrack) buttons_[size_t(current_)]->SetOn(true);
}

// The buttons share the column evenly: the first at its top, the last ending at its
// bottom. A single button stands at the top.
void TeshMemoryBgmWin::PlaceButtons() {
    if (buttons_.empty()) return;
    const GRect column = RequiredLayerRect(LoadInterfacePicture(kGalleryMenuPicture).Get(), "%bgm");
    const int32_t count = int32_t(buttons_.size());
    const int32_t height = buttons_[0]->GetSize().height;
    // In a column 400 high, five buttons of 40 leave 200 for four gaps of 50, so a button starts
    // every 90 and the last ends at 400. A single button would divide by zero.
    const int32_t gap = count > 1 ? (column.bottom - count * height - column.top) / (count - 1) : 0;
    for (int32_t i = 0; i < count; ++i)
        buttons_[size_t(i)]->SetPos(float(column.left), float(column.top + i * (gap + height)));
}

void TeshMemoryBgmWin::PlayTrack(int32_t index) {
    if (index < 0 || size_t(index) >= tracks_.size()) return;
    const MusicTrack& track = tracks_[size_t(index)];
    if (IGMusicMng* music = AppMusicMng()) {
        const std::string path = "music/" + track.filename;
        (void)music->PlayFile(path.c_str(), track.loop != 0, 0, 0, track.startPosition);  // best-effort
    }
    // The gallery's own track is lit by Setup without passing through here, so closing the window
    // does not stop it.
    started_ = true;
}

void TeshMemoryBgmWin::OnIdle() { FollowButtons(); }

void TeshMemoryBgmWin::FollowButtons() {
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (!buttons_[i]->IsOn() || int32_t(i) == current_) continue;
        // Needed within this loop: if button 5 is current and 2 is pressed, 5 would otherwise
        // still be on when the loop reaches it, count as newly pressed and take over.
        if (current_ != kNoTrack) buttons_[size_t(current_)]->SetOn(false);
        PlayTrack(int32_t(i));
        current_ = int32_t(i);
    }
    // A press on the lit button turned it off: it stays lit and its track plays on.
    for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->SetOn(int32_t(i) == current_);
}

void TeshMemoryBgmWin::OnClosing() {
    // The hook runs in every frame of the close, and the flag limits the stop request to the
    // first.
    if (!started_) return;
    if (IGMusicMng* music = AppMusicMng()) (void)music->Stop(kCloseMs);  // best-effort
    started_ = false;
}
