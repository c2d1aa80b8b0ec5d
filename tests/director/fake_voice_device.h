#pragma once
// A sound device whose voice streams open only the files a test says exist and remember
// what they were told; a test ends a voice by clearing its playing flag.
#include <set>
#include <string>
#include <vector>

#include "runtime/sound/glib_null_pcm.h"
#include "runtime/sound/ig_pcm_device.h"

namespace director_test {

// A voice that opens only the files the test says exist, and remembers what it was told.
class FakeVoice : public GLibNullPcmStream {
public:
    explicit FakeVoice(const std::set<std::string>* files) : files_(files) {}
    [[nodiscard]] GResult OpenPath(const char* path, IGPcmDecoder*) override {
        if (!files_->count(path)) return kGFail;
        path_ = path;
        return kGOk;
    }
    [[nodiscard]] GResult SetVolume(int32_t volume) override {
        volume_ = volume;
        return kGOk;
    }
    [[nodiscard]] GResult Play(uint8_t) override {
        playing_ = true;
        return kGOk;
    }
    [[nodiscard]] GResult Stop() override {
        playing_ = false;
        return kGOk;
    }
    uint8_t IsPlaying() override { return playing_; }

    std::string path_;
    int32_t volume_ = 0;
    bool playing_ = false;

private:
    const std::set<std::string>* files_;
};

class FakeDevice : public GLibUnknown<IGPcmDevice> {
public:
    [[nodiscard]] GResult Init(IGWindow*) override { return kGOk; }
    [[nodiscard]] GResult Term() override { return kGOk; }
    [[nodiscard]] GResult SetFormat(int32_t, int32_t, int32_t) override { return kGOk; }
    [[nodiscard]] GResult SetGlobalVolume(int32_t) override { return kGOk; }
    int32_t GetGlobalVolume() override { return 0; }
    [[nodiscard]] GResult CreatePcmMem(ref_ptr<IGPcmMem>& out) override {
        out = ref_ptr<IGPcmMem>(new GLibNullPcmMem);
        return kGOk;
    }
    [[nodiscard]] GResult CreatePcmStream(ref_ptr<IGPcmStream>& out) override {
        ref_ptr<FakeVoice> voice(new FakeVoice(&files));
        made.push_back(voice);
        out = ref_ptr<IGPcmStream>(voice.Get());
        return kGOk;
    }
    [[nodiscard]] GResult CreateSoundBuffer(const SoundBufferDesc&, ref_ptr<GLibSoundBuffer>&) override { return kGFail; }
    GLibRootJob* GetJobRoot() override { return nullptr; }
    void RemoveSound(IGPcmBase*) override {}

    std::set<std::string> files;
    std::vector<ref_ptr<FakeVoice>> made;
};

}  // namespace director_test
