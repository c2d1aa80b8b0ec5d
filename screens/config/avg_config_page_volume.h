#pragma once
#include <string>

#include "director/sound/glib_sc_voice_mng.h"
#include "foundation/ref_ptr.h"
#include "scenario/ig_sc_player.h"
#include "screens/config/avg_config_page.h"

// The volume page: a pressed sample button plays its sample at the level just set.
class AvgConfigPage_Volume : public AvgConfigPage {
public:
    // The change names of the sample sliders.
    static constexpr const char* kSoundEffects = "se";
    static constexpr const char* kVoice = "voice";
    static constexpr const char* kFirstHeroine = "heroine1";
    static constexpr const char* kSecondHeroine = "heroine2";
    static constexpr const char* kOthers = "etc";

    AvgConfigPage_Volume(IGScPlayer* player, const Layout& layout);

    std::string CheckChanges(bool* anyOpen) override;

private:
    void PlayVoice(const char* file, const char* speaker);

    ref_ptr<GLibScVoiceMng> voices_;
};
