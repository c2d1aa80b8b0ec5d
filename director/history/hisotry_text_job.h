#pragma once
#include <cstdint>
#include <vector>

#include "director/history/history_entry.h"
#include "director/history/history_select_sprite_parts.h"
#include "director/sound/glib_sc_voice_mng.h"
#include "foundation/cdb_node.h"
#include "foundation/ref_ptr.h"
#include "foundation/time_counter.h"
#include "runtime/glib_job.h"
#include "scenario/ig_sc_player.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/widgets/glib_basic_button.h"
#include "scene/widgets/glib_basic_slider.h"

class IGInput;

// The history screen: the texts of the pages seen so far over the history background,
// newest at the bottom, one entry centred and highlighted at a time. The entry moves with
// the keys, the wheel, the up and down buttons, the slider and clicks on the texts; each
// move scrolls there in 400 ms. The play button (and, when configured, the scroll coming
// to rest) replays the entry's voice. Entries are read a few per frame, and only the
// entries near the visible band have text sprites.
class HisotryTextJob : public GLibJob {
public:
    // The standard scroll time and the jump beyond which only the last pixels animate.
    static constexpr int32_t kScrollMs = 400;
    static constexpr int32_t kFarJumpTail = 30;

    HisotryTextJob(IGScPlayer* player, IGCDBNode* history);
    ~HisotryTextJob() override;

    // The entries the history node offers: "info/num", held to 0 .. "info/max".
    static int32_t CountEntries(IGCDBNode* history);

    void OnAttach() override { shown_ = -1; }
    void Process() override;
    void Terminate() override { voiceMng_->Stop(0); }

    // A text sprite of the text area's width, with the entry's name on a line of its own
    // above its text, typeset.
    virtual ref_ptr<GLibTextSprite> CreateEntrySprite(const HistoryEntry& entry);

    // The player asked to close the screen.
    bool IsDone() const { return done_; }
    int32_t GetCurrent() const { return current_; }
    // How long the scroll has been at rest on the current entry; 0 while it moves, and
    // while a move to another entry waits for its first frame.
    int32_t GetSettleTime() { return current_ != shown_ ? 0 : settle_.GetTime(); }
    int32_t GetPitch() const { return pitch_; }
    int32_t GetLoadedCount() const { return loadedCount_; }
    const HistoryEntry& GetEntry(int32_t index) const { return entries_[size_t(index)]; }
    const GRect& GetTextArea() const { return textArea_; }
    GLibScVoiceMng* GetVoiceMng() { return voiceMng_.Get(); }
    GLibBasicButton* GetPlayButton() { return play_.Get(); }

private:
    // A button of a six-cell pattern picture, at the top-left corner of its base layer.
    ref_ptr<GLibBasicButton> AddButton(IGBg* base, const char* picture, const char* layer);
    void AddSlider(IGBg* base);
    void MeasurePitch();

    void LoadEntries();
    void ReadEntry(HistoryEntry& entry, int32_t index);
    // Text sprites for the entries near the band the scroll passes, none for the others.
    void UpdateVisibleEntries();
    void Aim();
    void Scroll();
    void PlaceEntries();
    void MoveCurrent(IGInput* input);
    // Steps for a direction action (or its game action) triggered this frame: 0, 1, or 2
    // when held for more than a second.
    static int32_t StepsFor(IGInput* input, uint32_t action, uint32_t gameAction);
    int32_t EntryUnderMouse();
    void ReplayVoice();
    int32_t CentreY() const { return (textArea_.top + textArea_.bottom) / 2; }

    ref_ptr<GLibSpriteBg> base_;
    ref_ptr<GLibBasicSlider> slider_;
    ref_ptr<HistorySelectSpriteParts> highlight_;
    ref_ptr<GLibBasicButton> highlightButton_;
    ref_ptr<GLibBasicButton> up_;
    ref_ptr<GLibBasicButton> down_;
    ref_ptr<GLibBasicButton> exit_;
    ref_ptr<GLibBasicButton> play_;
    ref_ptr<IGCDBNode> history_;
    std::vector<HistoryEntry> entries_;
    int32_t pitch_ = 0;
    bool done_ = false;
    GRect textArea_;
    int32_t current_ = 0;
    int32_t shown_ = -1;
    GLibTimeCounter scroll_;
    GLibTimeCounter settle_;
    int32_t scrollStart_ = 0;
    int32_t scrollTarget_ = 0;
    int32_t position_ = 0;
    int32_t entryCount_ = 0;
    int32_t loadedCount_ = 0;
    ref_ptr<GLibScVoiceMng> voiceMng_;
    IGScPlayer* player_;
};
