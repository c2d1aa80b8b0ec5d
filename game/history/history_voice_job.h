#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "director/sound/glib_sc_voice_mng.h"
#include "foundation/ref_ptr.h"
#include "runtime/glib_job.h"

class IGScPlayer;

// One group of voices of a past page: the voice names as the page writes them, joined
// with "＠" (they start together), with the page's speakers and voice volume.
struct HistoryVoiceEntry {
    std::string group;
    std::string speakers;
    int32_t volume = 0;
};

// Replays a past page's voices: the groups of its voice text, separated by "|", one after
// another, each once the previous has fallen silent. A voice file that cannot be opened
// plays nothing; it is logged.
class HistoryVoiceJob : public GLibJob {
public:
    // The player is not owned; the voice manager reads its volume settings.
    explicit HistoryVoiceJob(IGScPlayer* player);

    // Stops what plays and replaces the queue by the voice text's groups.
    void QueueVoices(const char* voice, const char* speakers, int32_t volume);
    void StopVoice();
    size_t GetQueuedCount() const { return queue_.size(); }

    void Process() override;
    void Terminate() override { StopVoice(); }

private:
    std::deque<HistoryVoiceEntry> queue_;
    ref_ptr<GLibScVoiceMng> voices_;
};
