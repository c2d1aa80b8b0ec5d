/*
 * Connects a mixer to the platform's audio sink and creates the buffers that feed it. Buffers
 * share ownership of the mixer, so they may outlive this object and may be created before the
 * primary output starts.
 */
#include "runtime/sound/glib_sound_output.h"

#include "platform/platform.h"
#include "runtime/sound/sound_mixer.h"

namespace {
// The largest buffer a sound may ask for (256 MB).
constexpr uint32_t kMaxBufferBytes = 0x0FFFFFFF;

bool IsPlayable(const WaveFormat& f) {
    // The block size must match exactly, 4 for 16-bit stereo, because buffers divide by it.
    return f.formatTag == kWaveFormatPcm && (f.channels == 1 || f.channels == 2) &&
           (f.bitsPerSample == 8 || f.bitsPerSample == 16) && f.blockAlign == f.channels * f.bitsPerSample / 8 &&
           f.samplesPerSec >= 100 && f.samplesPerSec <= 200000;
}
}  // namespace

GLibSoundOutput::GLibSoundOutput() : mixer_(std::make_shared<SoundMixer>(platform::kAudioRate)) {}

GLibSoundOutput::~GLibSoundOutput() { StopPrimary(); }

bool GLibSoundOutput::StartPrimary() {
    StopPrimary();
    std::unique_ptr<platform::AudioSink> sink = platform::GetPlatform().OpenAudioSink();
    // The sink's thread reaches only the mixer, which outlives it: StopPrimary runs first.
    SoundMixer* mixer = mixer_.get();
    // On failure the new sink is dropped and sink_ stays empty, so HasPrimary reports false.
    if (!sink || !sink->Start([mixer](int16_t* out, uint32_t frames) { mixer->Render(out, frames); })) return false;
    sink_ = std::move(sink);
    return true;
}

void GLibSoundOutput::StopPrimary() {
    if (!sink_) return;
    sink_->Stop();
    sink_.reset();
}

GResult GLibSoundOutput::CreateSoundBuffer(const SoundBufferDesc& desc, ref_ptr<GLibSoundBuffer>& out) {
    if (desc.flags & kSoundBufferPrimary) return kGSoundInvalidParam;
    if (!IsPlayable(desc.format)) return kGSoundBadFormat;
    // Requires room for at least one whole frame, so a voice never has zero frames.
    if (desc.bytes < desc.format.blockAlign || desc.bytes > kMaxBufferBytes) return kGSoundInvalidParam;
    out = ref_ptr<GLibSoundBuffer>(new GLibSoundBuffer(mixer_, desc));
    return kGOk;
}
