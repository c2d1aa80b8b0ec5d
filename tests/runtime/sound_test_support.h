#pragma once
// Shared pieces of the sound tests: the environment with a driven audio sink, sound
// samples built in memory, and measurements of what the sink played.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "foundation/class_guids.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_if_cash.h"
#include "foundation/glib_stream_mng.h"
#include "foundation/mem_stream.h"
#include "platform/audio_driven_sink.h"
#include "platform/testing/temp_folder.h"
#include "platform/testing/working_folder.h"
#include "runtime/glib_root_job.h"
#include "runtime/sound/glib_pcm_decorder.h"
#include "runtime/sound/glib_pcm_device.h"
#include "runtime/sound/wave_builder.h"
#include "tests/runtime/runtime_fixture.h"

namespace sound_test {

constexpr uint32_t kRate = 44100;
constexpr uint32_t kStepMs = 50;
constexpr uint32_t kStepFrames = kRate * kStepMs / 1000;

// A sink whose output cannot be opened: a machine without sound.
class MissingSink final : public platform::AudioSink {
public:
    bool Start(Render) override { return false; }
    void Stop() override {}
};

// The manager with the sound classes, the test platform and a driven sink for each
// device that opens one.
class SoundEnvironment {
public:
    SoundEnvironment() : inside_(folder_.Path()) {
        IGInterfaceMng* mng = GetInterfaceMng();
        EXPECT_EQ(mng->RegisterFactory(kClassGLibRootJob, new GLibFactory<GLibRootJob>), kGOk);
        EXPECT_EQ(mng->RegisterFactory(kClassGLibPcmDecorder, new GLibFactory<GLibPcmDecorder>), kGOk);
        EXPECT_EQ(mng->RegisterFactory(kClassGLibIfCash, new GLibFactory<GLibIfCash>), kGOk);
        EXPECT_EQ(mng->RegisterFactory(kClassGLibStreamMng, new GLibFactory<GLibStreamMng>), kGOk);
        env.platform.audioSinks = [this]() -> std::unique_ptr<platform::AudioSink> {
            if (missingSink) return std::make_unique<MissingSink>();
            auto made = std::make_unique<platform::DrivenAudioSink>();
            sink = made.get();
            return made;
        };
    }

    ref_ptr<GLibPcmDevice> MakeDevice(IGWindow* window = nullptr) {
        ref_ptr<GLibPcmDevice> device(new GLibPcmDevice);
        EXPECT_EQ(device->Init(window), kGOk);
        return device;
    }

    // One 50 ms slot: the sink plays it, the clock moves on and the sound timer fires.
    std::vector<int16_t> Step(GLibPcmDevice& device, uint32_t ms = kStepMs) {
        std::vector<int16_t> out = sink->Pull(kRate * ms / 1000);
        env.platform.clock.Advance(ms);
        if (GLibRootJob* root = device.GetJobRoot()) {
            EXPECT_EQ(root->UpdateFrame(), kGOk);
        }
        return out;
    }
    // Steps for that long and hands back everything played.
    std::vector<int16_t> Run(GLibPcmDevice& device, uint32_t ms) {
        std::vector<int16_t> all;
        for (uint32_t t = 0; t < ms; t += kStepMs) {
            std::vector<int16_t> out = Step(device);
            all.insert(all.end(), out.begin(), out.end());
        }
        return all;
    }

private:
    // The test runs inside a folder of its own, so the files it writes meet no other test's.
    platform::TempFolder folder_{"brovel-sound"};
    platform::WorkingFolder inside_;

public:
    runtime_test::RuntimeEnvironment env;
    platform::DrivenAudioSink* sink = nullptr;
    bool missingSink = false;
};

inline ref_ptr<IGStream> MemoryStream(const std::vector<uint8_t>& bytes) {
    ref_ptr<IGStream> stream(new GLibMemStream);
    stream->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    stream->Seek(0);
    return stream;
}

// Interleaved frames: channel c of frame i is f(i, c).
template <class F>
std::vector<int16_t> Frames(uint32_t frames, uint16_t channels, F f) {
    std::vector<int16_t> s(size_t(frames) * channels);
    for (uint32_t i = 0; i < frames; ++i)
        for (uint16_t c = 0; c < channels; ++c) s[size_t(i) * channels + c] = static_cast<int16_t>(f(i, c));
    return s;
}

inline std::vector<int16_t> Sine(uint32_t frames, uint16_t channels, double hertz, double amplitude = 12000) {
    return Frames(frames, channels, [&](uint32_t i, uint16_t) {
        return std::lround(amplitude * std::sin(2 * M_PI * hertz * i / kRate));
    });
}

// A ramp that tells every frame apart: frame i holds i modulo 30000.
inline std::vector<int16_t> Ramp(uint32_t frames, uint16_t channels) {
    return Frames(frames, channels, [](uint32_t i, uint16_t c) { return int32_t(i % 30000) - int32_t(c); });
}

inline std::vector<uint8_t> PcmWave(const std::vector<int16_t>& samples, uint16_t channels,
                                    const std::vector<WaveCue>& cues = {}) {
    return BuildWaveFile(WaveFormat::Pcm(channels, kRate, 16), PcmBytes(samples), std::nullopt, cues);
}

// A stereo file of a constant level: what the sink plays shows the gain applied.
inline std::vector<uint8_t> LevelWave(uint32_t frames, int16_t level = 20000) {
    return PcmWave(Frames(frames, 2, [&](uint32_t, uint16_t) { return level; }), 2);
}

// The volume (hundredths of a decibel) at which a sample of that level came out.
inline double VolumeOf(int16_t played, int16_t level = 20000) {
    return played == 0 ? -10000.0 : 2000.0 * std::log10(double(played) / level);
}

inline double Rms(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    if (to <= from) return 0;
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(to - from));
}

// A file in the working folder, the test's own while a sound environment lives, where the
// stream manager reaches it by a relative path; removed with the object.
class TempFile {
public:
    TempFile(const std::string& name, const std::vector<uint8_t>& bytes) : path_(name) {
        std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    ~TempFile() { std::filesystem::remove(path_); }
    const char* Path() const { return path_.c_str(); }

private:
    std::string path_;
};

}  // namespace sound_test
