#pragma once
#include <cstdint>

#include "foundation/cdb_node.h"
#include "foundation/ref_ptr.h"
#include "game/history/history_voice_job.h"
#include "game/windows/avg_text_window.h"
#include "runtime/glib_job.h"

class IGInput;
class IGScPlayer;

// The page view of the history screen: one past page at a time in a message window of
// its own, moved by the cursor keys, the history keys and the toolbar's history window
// (through "/system/history/input" of the player's local tree), with the page's voice
// replayed. It tells the history window what it may offer through
// "/system/history/enable/prev", ".../next" and ".../voice".
class HistoyScreenJob : public GLibJob {
public:
    // A key held this long moves two pages a repeat.
    static constexpr uint32_t kFastHoldMs = 1000;
    static constexpr int32_t kWindowKey = 10;

    // The player is not owned. The history node holds "info/num" and the entries
    // "history/%d", 0 the newest page.
    HistoyScreenJob(IGScPlayer* player, IGCDBNode* history);

    // The entry shown, null when the history has none by that number.
    IGCDBNode* GetCurrentEntry();
    int32_t GetCurrentIndex() const { return current_; }
    void ShowEntry(int32_t entry);
    bool IsCloseRequested() const { return closeRequested_; }
    AVG_TextWindow* GetWindow() { return window_.Get(); }
    HistoryVoiceJob* GetVoiceJob() { return voiceJob_.Get(); }

    void OnAttach() override;
    void Process() override;
    void Terminate() override;

private:
    IGCDBNode* Entry(int32_t index);
    void MoveByKeys(IGInput& input);
    // Takes one request of the history window: true when it was set.
    bool TakeRequest(const char* name);
    void SetEnabled(const char* name, bool enabled);
    void ReplayVoice(IGCDBNode* entry);

    IGScPlayer* player_;
    ref_ptr<IGCDBNode> history_;
    int32_t current_ = -1;
    int32_t count_ = 0;
    ref_ptr<AVG_TextWindow> window_;
    bool closeRequested_ = false;
    ref_ptr<IGCDBNode> input_;
    ref_ptr<HistoryVoiceJob> voiceJob_;
};
