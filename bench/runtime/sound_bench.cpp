// The sound path's costs: the mixer against real time, the decoders per second of sound,
// and how long starting a Vorbis track holds up the frame that starts it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/setup_status.h"
#include "foundation/class_guids.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/mem_stream.h"
#include "platform/audio_driven_sink.h"
#include "platform/testing/test_platform.h"
#include "platform/vorbis_encoder.h"
#include "runtime/glib_root_job.h"
#include "runtime/sound/glib_pcm_decorder.h"
#include "runtime/sound/glib_pcm_device.h"
#include "runtime/sound/sound_mixer.h"
#include "runtime/sound/wave_builder.h"

namespace {

constexpr uint32_t kRate = 44100;

std::vector<int16_t> Music(uint32_t frames) {
    std::vector<int16_t> s(size_t(frames) * 2);
    for (uint32_t i = 0; i < frames; ++i) {
        const double t = double(i) / kRate;
        s[i * 2] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 220 * t) + 3000 * std::sin(2 * M_PI * 1330 * t));
        s[i * 2 + 1] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 330 * t) + 2000 * std::sin(2 * M_PI * 2750 * t));
    }
    return s;
}

ref_ptr<IGStream> MemoryStream(const std::vector<uint8_t>& bytes) {
    ref_ptr<IGStream> stream(new GLibMemStream);
    stream->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    stream->Seek(0);
    return stream;
}

std::vector<uint8_t> ImaFile(uint32_t frames) {
    return BuildWaveFile(ImaAdpcmFormat(2, kRate, 2048), EncodeImaAdpcm(Music(frames), 2, 2048), frames);
}

std::vector<uint8_t> VorbisFile(uint32_t frames) {
    const std::vector<int16_t> pcm = Music(frames);
    const std::vector<uint8_t> ogg = platform::EncodeVorbis(pcm.data(), frames, 2, kRate);
    return BuildWaveFile(VorbisWaveFormat(2, kRate, static_cast<uint32_t>(ogg.size()), frames), ogg);
}

// Twenty buffers playing at once, as many sound effects, voices and tracks as a busy
// scene has; one in four at another rate, so the resampling path is in the mix.
void BM_Mixer20Buffers1024Frames(benchmark::State& state) {
    SoundMixer mixer(kRate);
    const std::vector<int16_t> music = Music(kRate);
    for (int i = 0; i < 20; ++i) {
        auto voice = std::make_shared<MixerVoice>();
        voice->channels = 2;
        voice->bits = 16;
        voice->frameBytes = 4;
        voice->frames = kRate;
        voice->frequency = i % 4 == 0 ? 22050 : kRate;
        voice->data.resize(music.size() * 2);
        std::memcpy(voice->data.data(), music.data(), voice->data.size());
        voice->gainLeft = voice->gainRight = 0.1f;
        voice->playing = voice->looping = true;
        voice->zeroPlayed = i % 5 == 0;
        mixer.AddVoice(voice);
    }
    std::vector<int16_t> out(1024 * 2);
    for (auto _ : state) {
        mixer.Render(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["realtime_x"] =
        benchmark::Counter(1024.0 / kRate, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Mixer20Buffers1024Frames);

// One second of 44,100 Hz stereo decoded through the decoder, as a memory sound loads it.
void DecodeOneSecond(benchmark::State& state, const std::vector<uint8_t>& file) {
    GLibInterfaceMng manager;
    std::vector<uint8_t> pcm(kRate * 4);
    for (auto _ : state) {
        ref_ptr<GLibPcmDecorder> decoder(new GLibPcmDecorder);
        if (GFailed(decoder->Open(MemoryStream(file).Get()))) {
            state.SkipWithError("the file does not open");
            break;
        }
        uint32_t total = 0;
        while (uint32_t got = decoder->Read(pcm.data() + total, static_cast<uint32_t>(pcm.size()) - total)) total += got;
        if (total != pcm.size()) state.SkipWithError("short decode");
    }
}

void BM_DecodeImaAdpcmOneSecond(benchmark::State& state) { DecodeOneSecond(state, ImaFile(kRate)); }
BENCHMARK(BM_DecodeImaAdpcmOneSecond)->Unit(benchmark::kMicrosecond);

void BM_DecodeVorbisOneSecond(benchmark::State& state) { DecodeOneSecond(state, VorbisFile(kRate)); }
BENCHMARK(BM_DecodeVorbisOneSecond)->Unit(benchmark::kMicrosecond);

// A device on a driven sink with the classes a stream needs.
struct Rig {
    Rig() {
        (void)GetInterfaceMng()->RegisterFactory(kClassGLibRootJob, new GLibFactory<GLibRootJob>);  // infallible
        (void)GetInterfaceMng()->RegisterFactory(kClassGLibPcmDecorder, new GLibFactory<GLibPcmDecorder>);  // infallible
        platform.audioSinks = [] { return std::make_unique<platform::DrivenAudioSink>(); };
        device = ref_ptr<GLibPcmDevice>(new GLibPcmDevice);
        setup.Check(device->Init(nullptr));
    }
    ~Rig() { device.Release(); }
    SetupStatus setup;
    GLibInterfaceMng manager;
    platform::TestPlatform platform;
    ref_ptr<GLibPcmDevice> device;
};

// What a frame that starts a three-minute Vorbis track pays: the play call, then the
// next sound-timer update, which makes the ring, primes it and runs the first tick.
void BM_StartVorbisTrack(benchmark::State& state) {
    Rig rig;
    if (rig.setup.Failed(state)) return;
    const std::vector<uint8_t> file = VorbisFile(kRate * 180);
    for (auto _ : state) {
        state.PauseTiming();
        ref_ptr<IGStream> source = MemoryStream(file);
        state.ResumeTiming();
        ref_ptr<IGPcmStream> stream;
        if (GFailed(rig.device->CreatePcmStream(stream)) || GFailed(stream->Open(source.Get(), nullptr)) ||
            GFailed(stream->Play(1))) {
            state.SkipWithError("the track does not play");
            break;
        }
        (void)rig.device->GetJobRoot()->UpdateFrame();  // infallible
        state.PauseTiming();
        stream.Release();
        (void)rig.device->GetJobRoot()->UpdateFrame();  // infallible
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartVorbisTrack)->Unit(benchmark::kMillisecond);

}  // namespace
