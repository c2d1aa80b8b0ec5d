/*
 * Plays a list of voice groups one after another: QueueVoices stops the current voice and replaces
 * the queue, and Process starts the next group once nothing is playing.
 */
#include "game/history/history_voice_job.h"

#include "foundation/error_report.h"
#include "foundation/sjis.h"

HistoryVoiceJob::HistoryVoiceJob(IGScPlayer* player) : voices_(new GLibScVoiceMng(player)) {}

void HistoryVoiceJob::QueueVoices(const char* voice, const char* speakers, int32_t volume) {
    queue_.clear();
    StopVoice();
    // Only a '|' that is a character of its own: 0x7C is also a second byte in Shift-JIS.
    const std::string text = voice ? voice : "";
    size_t start = 0;
    for (;;) {
        const size_t end = FindSjisChar(text, '|', start);
        // "a|b" queues "a", then "b"; on the last part end is npos and substr stops at the end of
        // the text. A null or empty voice still queues one empty group.
        queue_.push_back({text.substr(start, end - start), speakers ? speakers : "", volume});
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

void HistoryVoiceJob::StopVoice() { voices_->Stop(0); }

void HistoryVoiceJob::Process() {
    if (queue_.empty() || voices_->IsPlaying()) return;
    // Copied, because pop_front destroys the element.
    const HistoryVoiceEntry entry = queue_.front();
    queue_.pop_front();
    voices_->LoadVoices(entry.group.c_str(), entry.speakers.c_str(), entry.volume);
    const size_t wanted = GLibScVoiceMng::SplitAtSigns(entry.group.c_str()).size();
    if (!entry.group.empty() && voices_->GetVoiceCount() < wanted)
        GetSystemLog().Print("history: voice not found in \"%s\"", SjisToUtf8(entry.group).value_or("?").c_str());
    voices_->Play();
}
