#pragma once
#include <list>
#include <map>
#include <string>

#include "runtime/sound/ig_music_mng.h"
#include "runtime/sound/ig_pcm_stream.h"

// The music manager (class GUID kClassGLibMusicMng). The front entry is the current
// track; the others are fading out. A change of track fades the old one down to 60 % of
// the way from silence while the new one rises from there; at most three sound at once.
class GLibMusicMng : public GLibUnknown<IGMusicMng> {
public:
    ~GLibMusicMng() override { (void)Term(); }  // teardown

    [[nodiscard]] GResult Init(IGPcmDevice* device) override;
    [[nodiscard]] GResult Term() override;
    [[nodiscard]] GResult GetPcmDevice(ref_ptr<IGPcmDevice>& out) override;
    [[nodiscard]] GResult RegisterMusic(int32_t number, const char* path) override;
    [[nodiscard]] GResult PlayById(int32_t number, uint8_t loop, int32_t fadeInMs, int32_t fadeOutMs, int32_t start) override;
    [[nodiscard]] GResult PlayStream(IGStream* stream, uint8_t loop, int32_t fadeInMs, int32_t fadeOutMs, int32_t start) override;
    [[nodiscard]] GResult PlayFile(const char* path, uint8_t loop, int32_t fadeInMs, int32_t fadeOutMs, int32_t start) override;
    [[nodiscard]] GResult Stop(int32_t fadeOutMs) override;
    uint8_t IsPlaying() override;
    [[nodiscard]] GResult SetEnabled(uint8_t enabled) override;
    [[nodiscard]] GResult SetVolume(int32_t volume) override;
    [[nodiscard]] GResult SetSubVolume(int32_t volume) override;
    uint8_t IsEnabled() override { return enabled_; }
    int32_t GetVolume() override { return volume_; }
    int32_t GetSubVolume() override { return subVolume_; }
    [[nodiscard]] GResult Update() override;
    int32_t GetPosition() override;
    [[nodiscard]] GResult GetLevelInfo(GLibPcmLevel* level) override;
    int32_t GetLength() override;

    size_t GetEntryCount() const { return entries_.size(); }

private:
    struct Entry {
        bool on = true;
        bool loop = false;
        int32_t start = 0;
        ref_ptr<IGStream> source;
        std::string path;
        ref_ptr<IGPcmStream> sound;
    };

    // Puts a new current track in front, the old one fading out.
    [[nodiscard]] GResult PlayEntry(Entry entry, int32_t fadeInMs, int32_t fadeOutMs);
    [[nodiscard]] GResult StartFront(int32_t fadeInMs);
    void FadeOutFront(int32_t fadeOutMs);
    void ApplyVolume();

    ref_ptr<IGPcmDevice> device_;
    std::map<int32_t, std::string> tracks_;
    std::list<Entry> entries_;
    int32_t volume_ = 0;
    int32_t subVolume_ = 0;
    bool enabled_ = true;
};
