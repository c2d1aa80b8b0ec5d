#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/iunknown.h"
#include "foundation/ref_ptr.h"
#include "runtime/sound/ig_pcm_stream.h"

class IGScPlayer;

// The voices of a page: several files that start together, each at a volume made of the
// page's volume, the user's voice volume and the speaker's own volume step. Files come
// from "voice/"; a name that would leave that folder (absolute, or with "..") is skipped
// like a missing file.
class GLibScVoiceMng : public GLibUnknown<IUnknown> {
public:
    // The player is not owned; its trees are read at every load.
    explicit GLibScVoiceMng(IGScPlayer* player) : player_(player) {}
    ~GLibScVoiceMng() override { Stop(0); }

    // Stops the current voices and opens the page's voices without starting them. files
    // and names are lists separated by "＠"; the i-th name is the i-th voice's speaker.
    void LoadVoices(const char* files, const char* names, int32_t volume);
    void Play();
    // Fades every voice out over that time and forgets them.
    void Stop(int32_t fadeOutMs);
    bool IsPlaying();
    size_t GetVoiceCount() const { return voices_.size(); }

    // A text's "＠"-separated elements: an empty text is one empty element, a separator at
    // the very end adds none.
    static std::vector<std::string> SplitAtSigns(const char* text);
    // A volume lowered by a step of 0 (none) to -10 (halfway to silence).
    static int32_t Attenuate(int32_t volume, int32_t step);

private:
    int32_t VolumeFor(int32_t pageVolume, const std::vector<std::string>& speakers, size_t index);
    ref_ptr<IGPcmStream> Open(const std::string& file);

    std::vector<ref_ptr<IGPcmStream>> voices_;
    IGScPlayer* player_;
};
