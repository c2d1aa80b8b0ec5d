#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/glib_object.h"
#include "runtime/sound/ig_se_mng.h"

// The sound-effect manager (class GUID kClassGLibSeMng). A registered effect keeps
// memory copies of itself and plays on a free one, or restarts the copy that started
// earliest; an effect played twice within one frame plays once. Handles grow and are
// never reused within a run. A file that cannot be played is named in the system log, once.
class GLibSeMng : public GLibUnknown<IGSeMng> {
public:
    // One sound that can be started.
    class PlayingInfo : public GLibObject {
    public:
        ref_ptr<IGPcmBase> sound;
        bool loop = false;
        bool active = false;  // started and not yet stopped
        uint32_t startFrame = 0;
        int32_t handle = -1;
        int32_t ownVolume = 0;
    };

    ~GLibSeMng() override;

    [[nodiscard]] GResult Init(IGPcmDevice* device) override;
    [[nodiscard]] GResult Reset() override;
    [[nodiscard]] GResult GetPcmDevice(ref_ptr<IGPcmDevice>& out) override;
    [[nodiscard]] GResult RegisterSe(int32_t number, const char* path, int32_t copies) override;
    [[nodiscard]] GResult Update() override;
    [[nodiscard]] GResult PlayFile(const char* path, uint8_t loop, int32_t* handle) override;
    [[nodiscard]] GResult PlayById(int32_t number, uint8_t loop, int32_t* handle) override;
    [[nodiscard]] GResult Stop(int32_t handle) override;
    uint8_t IsPlaying(int32_t handle) override;
    [[nodiscard]] GResult StopById(int32_t number) override;
    uint8_t IsPlayingById(int32_t number) override;
    [[nodiscard]] GResult StopAll() override;
    [[nodiscard]] GResult SetEnabled(uint8_t enabled) override;
    [[nodiscard]] GResult SetVolume(int32_t volume) override;
    [[nodiscard]] GResult SetDefaultVolume(int32_t volume) override;
    uint8_t IsEnabled() override { return enabled_; }
    int32_t GetVolume() override { return volume_; }
    int32_t GetDefaultVolume() override { return defaultVolume_; }
    [[nodiscard]] GResult SetHandleVolume(int32_t handle, int32_t volume) override;
    int32_t GetHandleVolume(int32_t handle) override;

    size_t GetPlayingCount() const { return playing_.size(); }

private:
    using InfoPtr = ref_ptr<PlayingInfo>;

    struct Registered {
        std::string path;
        std::vector<InfoPtr> copies;
        bool playedThisFrame = false;
    };

    void Start(const InfoPtr& info, int32_t* handle);
    void StopInfo(const InfoPtr& info);
    InfoPtr FindHandle(int32_t handle);

    ref_ptr<IGPcmDevice> device_;
    std::map<int32_t, Registered> registry_;
    std::map<int32_t, InfoPtr> playing_;
    int32_t volume_ = 0;
    int32_t defaultVolume_ = 0;
    bool enabled_ = true;
    uint32_t updateCount_ = 1;
    int32_t nextHandle_ = 0;
    std::set<std::string> unplayable_;  // files named in the log already
};
