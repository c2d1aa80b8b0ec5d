/*
 * Plays a sample sound when a volume setting on the page reports its change name. CheckChanges
 * lets the base page collect the name, matches it to a sample, and passes the name on to the
 * caller. Effects go through the shared sound effect manager, voices through a voice manager the
 * page owns.
 */
#include "screens/config/avg_config_page_volume.h"

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "platform/platform.h"
#include "runtime/sound/ig_se_mng.h"
#include "screens/config/config_texts.h"

namespace {

constexpr const char* kSeSample = "se/chime_entrance.wav";
constexpr const char* kFirstHeroineSample = "01pim001_008.wav";
constexpr const char* kSecondHeroineSample = "02zar001_004.wav";
constexpr const char* kOthersSample = "91tea102_001.wav";

}  // namespace

AvgConfigPage_Volume::AvgConfigPage_Volume(IGScPlayer* player, const Layout& layout)
    : AvgConfigPage(player ? player->GetGlobalCDB() : nullptr, layout),
      voices_(player ? new GLibScVoiceMng(player) : nullptr) {}

// Without a player there is no voice manager, and voice samples are skipped.
void AvgConfigPage_Volume::PlayVoice(const char* file, const char* speaker) {
    if (!voices_) return;
    voices_->LoadVoices(file, speaker, 0);
    voices_->Play();
}

std::string AvgConfigPage_Volume::CheckChanges(bool* anyOpen) {
    std::string changed = AvgConfigPage::CheckChanges(anyOpen);
    if (changed == kSoundEffects) {
        // When no effect manager is found, the change passes silently.
        if (ref_ptr<IGSeMng> se = FindInstance<IGSeMng>(kInstanceSeMng)) (void)se->PlayFile(kSeSample, 0, nullptr);  // best-effort
    } else if (changed == kVoice) {
        // Either heroine, as the clock's last bit falls.
        const bool first = platform::GetPlatform().GetClock().NowMs() & 1;
        // An odd millisecond count such as 1001 picks the first file, an even one the second.
        PlayVoice(first ? kFirstHeroineSample : kSecondHeroineSample, config_text::kVoiceSpeaker);
    } else if (changed == kFirstHeroine) {
        PlayVoice(kFirstHeroineSample, config_text::kHeroine1);
    } else if (changed == kSecondHeroine) {
        PlayVoice(kSecondHeroineSample, config_text::kHeroine2);
    } else if (changed == kOthers) {
        PlayVoice(kOthersSample, config_text::kOthers);
    }
    return changed;
}
