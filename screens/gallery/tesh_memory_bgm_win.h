#pragma once
#include <cstdint>
#include <vector>

#include "foundation/cdb_node.h"
#include "foundation/ref_ptr.h"
#include "screens/gallery/memory_bgm_button.h"
#include "screens/gallery/memory_window.h"
#include "screens/gallery/music_track.h"

// The music room: a column of buttons, one per entry of the music table; pressing one
// plays its track at once and the button of the playing track stays lit. The gallery's
// own music is the current track when the window is built.
class TeshMemoryBgmWin : public MemoryWindow {
public:
    // Tracks are numbered from 1 below this.
    static constexpr int32_t kTrackLimit = 100;
    static constexpr int32_t kNoTrack = -1;

    // Reads the music table of the table database and builds the buttons. Call once,
    // before the window is attached.
    void Setup(IGCDBNode* table);
    // Plays the track of that button at once; an index without a track does nothing.
    void PlayTrack(int32_t index);

    // The lit button, kNoTrack when none is: no track is the gallery's music and none was
    // pressed yet.
    int32_t GetCurrentTrack() const { return current_; }
    const std::vector<MusicTrack>& GetTracks() const { return tracks_; }

protected:
    void OnIdle() override;
    // A track this window started fades out with the window.
    void OnClosing() override;

private:
    void PlaceButtons();
    // A newly pressed button becomes current; then only the current button is on.
    void FollowButtons();

    std::vector<ref_ptr<MemoryBgmButton>> buttons_;
    bool started_ = false;
    int32_t current_ = kNoTrack;
    std::vector<MusicTrack> tracks_;
};
