/*
 * Plays a decoder's output through a looping ring buffer in small steps run by a job in the
 * device's tree. Open attaches the decoder, PlayEx queues the job, Begin fills half the ring and
 * starts it, and each Tick sets the fade volume, wipes what was played and decodes more behind the
 * queued data. bytesWritten_ and bytesPlayed_ are running totals whose difference is the sound
 * still queued; writePos_ and lastPlayCursor_ are the matching places in the ring. Stop merely
 * raises a flag that Tick turns into a fade-out, whereas End cuts the sound at once.
 */
#include "runtime/sound/glib_pcm_stream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/easing.h"
#include "foundation/error_report.h"
#include "foundation/ig_stream_mng.h"
#include "platform/platform.h"
#include "runtime/glib_root_job.h"
#include "runtime/sound/sound_messages.h"
#include "runtime/sound/wave_format.h"

namespace {

constexpr uint32_t kBufferFlags = kSoundBufferGlobalFocus | kSoundBufferCtrlVolume | kSoundBufferCtrlFrequency |
                                  kSoundBufferSoftware | kSoundBufferStatic | kSoundBufferZeroPlayed;
constexpr uint32_t kBufferSeconds = 4;
// The cursor must have moved this far before a refill bothers.
constexpr uint32_t kMinMovement = 0x2800;
// A refill of this size or less is skipped; the free room is worked out afresh next time, so
// nothing is lost by waiting.
constexpr int64_t kMinRefill = 1024;
// Fades run between 60 % and 100 % of the way from silence: a level of -4000 to 0.
constexpr int32_t kFadeFloor = -4000;
// Must be at least the longest span measured in GetLevel, or its sample reads would run past the
// copied window.
constexpr uint32_t kLevelFrames = 100;

uint32_t Now() { return platform::GetPlatform().GetClock().NowMs(); }

// Elapsed time is held at the duration, so a late tick gets the end level and never overshoots. A
// fade from -4000 to 0 over 1,000 ms stands at -3000 after 250 ms. Both times are capped because
// the easing takes signed values.
int32_t FadeLevel(uint32_t duration, uint32_t elapsed, int32_t from, int32_t to) {
    const uint32_t clamped = std::min(elapsed, duration);
    return EaseInt(kEaseLinear, static_cast<int32_t>(std::min<uint32_t>(duration, INT32_MAX)),
                   static_cast<int32_t>(std::min<uint32_t>(clamped, INT32_MAX)), from, to);
}

// One sample as a signed 16-bit value: 8-bit samples are unsigned, wider ones give their
// two most significant bytes.
int32_t SampleAt(const uint8_t* p, uint32_t bytesPerSample) {
    // Moves the unsigned midpoint to zero and scales to 16 bits: 128 gives 0, 0 gives -32768 and
    // 255 gives 32512.
    if (bytesPerSample == 1) return (int32_t(p[0]) - 128) * 256;
    return static_cast<int16_t>(uint16_t(p[bytesPerSample - 2]) | uint16_t(p[bytesPerSample - 1]) << 8);
}

}  // namespace

GLibPcmStream::~GLibPcmStream() {
    (void)Close();  // teardown
    device_->RemoveSound(this);
}

// The sound goes on until a later Tick has seen the flag and run the fade-out; PlayEx clears the
// flag again.
GResult GLibPcmStream::Stop() {
    stopRequested_ = true;
    return kGOk;
}

GResult GLibPcmStream::SetVolume(int32_t volume) {
    volume_ = volume;
    return kGOk;
}

GResult GLibPcmStream::Open(IGStream* stream, IGPcmDecoder* decoder) {
    (void)Close();  // infallible
    ref_ptr<IGPcmDecoder> made(decoder);
    if (!made && GFailed(CreateInstance(kClassGLibPcmDecorder, made))) return kGFail;
    if (GFailed(made->Open(stream))) return kGFail;
    decoder_ = made;
    opened_ = true;
    return kGOk;
}

GResult GLibPcmStream::OpenPath(const char* path, IGPcmDecoder* decoder) {
    ref_ptr<IGStream> stream = OpenStream(path);
    if (!stream) return kGFail;
    return Open(stream.Get(), decoder);
}

// Moves only the decoder: what already lies in the ring is still heard first. With nothing open
// the call succeeds and does nothing.
GResult GLibPcmStream::Seek(uint32_t frame) {
    return opened_ ? decoder_->Seek(frame) : kGOk;
}

// Prepares playback but makes no sound yet; the buffer is made when the job runs Begin. active_ is
// set here already, so IsPlaying answers true in between.
GResult GLibPcmStream::PlayEx(uint8_t loop, int32_t loopStart) {
    if (!opened_) return kGFail;
    // A second play replaces the first: one refill job per stream.
    if (job_) {
        // job_ is also still set after a sound has ended by itself, since End leaves it; End then
        // finds active_ false and does nothing more.
        End();
        DropJob();
    }
    loop_ = loop != 0;
    stopRequested_ = false;
    active_ = true;
    // -1 means that no loop start was given, which is what Play passes.
    if (loopStart == -1) (void)decoder_->SetLoop(loop);  // best-effort
    else (void)decoder_->SetLoopEx(loop, static_cast<uint32_t>(loopStart));  // best-effort
    fadeState_ = kFadingIn;
    job_ = ref_ptr<GLibPcmStreamJob>(new GLibPcmStreamJob(this));
    job_->SetResident();
    if (GLibRootJob* root = device_->GetJobRoot()) (void)root->AddChild(job_.Get(), 0);  // infallible
    return kGOk;
}

// The job is told to forget the stream before it is detached, so that it cannot call back into it
// even if something else still holds a reference. It may have no parent, either because there was
// no root or because the device's Term emptied the tree.
void GLibPcmStream::DropJob() {
    job_->ForgetStream();
    if (job_->HasParent()) (void)job_->Detach();  // infallible
    job_.Release();
}

// The job goes before the decoder, because its ticks read from the decoder. Calling this with
// nothing open is harmless.
GResult GLibPcmStream::Close() {
    if (job_) {
        End();
        DropJob();
    }
    if (decoder_) (void)decoder_->Close();  // teardown
    decoder_.Release();
    buffer_.Release();
    opened_ = false;
    return kGOk;
}

GResult GLibPcmStream::SetFadeTimes(uint32_t fadeInMs, uint32_t fadeOutMs) {
    fadeInTime_ = fadeInMs;
    fadeOutTime_ = fadeOutMs;
    return kGOk;
}

GResult GLibPcmStream::SetFadeInTime(uint32_t ms) {
    fadeInTime_ = ms;
    return kGOk;
}

GResult GLibPcmStream::SetFadeOutTime(uint32_t ms) {
    fadeOutTime_ = ms;
    return kGOk;
}

int32_t GLibPcmStream::GetLength() { return decoder_ ? decoder_->GetLength() : 0; }

uint8_t GLibPcmStream::SilenceByte() const {
    const WaveFormat* format = decoder_ ? decoder_->GetFormat() : nullptr;
    return format ? SilenceByteFor(format->bitsPerSample) : 0;
}

// Brings the ring from nothing to playing: create, prime, mute, start. A failure clears opened_,
// which makes the next Tick end the sound and later plays fail until Open is called again.
void GLibPcmStream::Begin() {
    bytesPlayed_ = 0;
    lastPlayCursor_ = 0;
    bufferSize_ = 0;
    fadeState_ = kFadingIn;
    if (!CreateSoundBuffer(kBufferSeconds)) {
        opened_ = false;
        return;
    }
    (void)buffer_->SetCurrentPosition(0);  // best-effort
    carry_ = writePos_ = lastPlayCursor_ = 0;
    bytesWritten_ = bytesPlayed_ = 0;
    // Half the ring is decoded ahead, about two seconds. An empty delivery is not a failure here;
    // the sound then ends through Refill.
    if (Fill(bufferSize_ / 2) == FillResult::kFailed) {
        opened_ = false;
        return;
    }
    lastCursorTime_ = Now();
    // Taken after priming, so that the time spent decoding does not eat into the fade-in.
    fadeStart_ = Now();
    (void)buffer_->SetVolume(kVolumeSilent);  // best-effort
    (void)buffer_->SetPan(pan_);  // best-effort
    // The ring always loops; the stream's own loop flag concerns only the decoder.
    (void)buffer_->Play(kSoundPlayLooping);  // infallible
    DebugPrint(GetDebugSink(), kMsgStreamBegin, StreamTag());
    active_ = true;
    // The buffer was started silent; this first step sets the opening fade level without waiting
    // for the next timer message.
    Tick();
}

bool GLibPcmStream::CreateSoundBuffer(uint32_t seconds) {
    carry_ = writePos_ = 0;
    const WaveFormat* format = decoder_ ? decoder_->GetFormat() : nullptr;
    if (!format) return false;
    SoundBufferDesc desc{kBufferFlags, decoder_->GetBufferSize(seconds), *format};
    const GResult made = device_->CreateSoundBuffer(desc, buffer_);
    if (GFailed(made)) {
        DebugPrint(GetDebugSink(), kMsgStreamBufferFailed, static_cast<uint32_t>(made));
        buffer_.Release();
        return false;
    }
    // A new buffer starts silent: nothing to clear.
    bufferSize_ = desc.bytes;
    DebugPrint(GetDebugSink(), kMsgBufferMade, static_cast<int>(bufferSize_));
    return true;
}

// Decodes up to wanted bytes at writePos_, keeping the queue within nine tenths of the ring, apart
// from bytes carried over from the last call. One call writes one contiguous piece: in a ring of
// 1,000 with writePos_ 900 and 250 to write, 100 go in now and 150 wait in carry_.
GLibPcmStream::FillResult GLibPcmStream::Fill(uint32_t wanted) {
    if (wanted == 0) return FillResult::kDelivered;
    const int64_t limit = std::max<int64_t>(0, int64_t(bufferSize_) * 9 / 10 - int64_t(BytesQueued()));
    uint64_t amount = std::min<uint64_t>(wanted, uint64_t(limit)) + carry_;
    carry_ = 0;
    if (writePos_ + amount > bufferSize_) {
        carry_ = static_cast<uint32_t>(writePos_ + amount - bufferSize_);
        amount = bufferSize_ - writePos_;
    }
    if (amount == 0) return FillResult::kNothing;
    void* data = nullptr;
    uint32_t length = 0;
    if (GFailed(buffer_->Lock(writePos_, static_cast<uint32_t>(amount), &data, &length, nullptr, nullptr, 0))) {
        (void)buffer_->Stop();  // infallible
        return FillResult::kFailed;
    }
    const uint32_t got = decoder_->Read(data, length);
    // A short delivery is the end of the data: silence after it (none at all leaves the
    // range alone; it was cleared when it was played).
    if (got > 0 && got < length) std::memset(static_cast<uint8_t*>(data) + got, SilenceByte(), length - got);
    if (GFailed(buffer_->Unlock(data, got > 0 ? length : 0, nullptr, 0))) {
        (void)buffer_->Stop();  // infallible
        return FillResult::kFailed;
    }
    // The piece never crosses the end, so the remainder only turns an exact hit on the end into 0.
    // Just the decoded bytes count, not the silence after them; the end test in Refill relies on
    // that.
    writePos_ = (writePos_ + got) % bufferSize_;
    if (got < length) carry_ = length - got;
    bytesWritten_ += got;
    return got > 0 ? FillResult::kDelivered : FillResult::kNothing;
}

// Wipes played sound, since the looping ring would otherwise repeat it once the decoder has no
// more to give.
bool GLibPcmStream::Silence(uint32_t offset, uint32_t bytes) {
    void* first = nullptr;
    void* second = nullptr;
    uint32_t firstBytes = 0;
    uint32_t secondBytes = 0;
    if (GFailed(buffer_->Lock(offset, bytes, &first, &firstBytes, &second, &secondBytes, 0))) return false;
    std::memset(first, SilenceByte(), firstBytes);
    if (second) std::memset(second, SilenceByte(), secondBytes);
    return GSucceeded(buffer_->Unlock(first, firstBytes, second, secondBytes));
}

// Follows the play cursor, wipes what it passed and tops up the ring. False means that the sound
// is over or the buffer failed, and Tick ends it either way.
bool GLibPcmStream::Refill() {
    uint32_t cursor = 0;
    (void)buffer_->GetCurrentPosition(&cursor);  // infallible
    // A full lap looks the same as no movement, so ticks must come well within the ring's four
    // seconds.
    if (cursor == lastPlayCursor_) return true;
    // Exactly the bytes the cursor passed, across the end of the ring too.
    const uint32_t movement = cursor > lastPlayCursor_ ? cursor - lastPlayCursor_ : bufferSize_ - lastPlayCursor_ + cursor;
    // At 16-bit stereo and 44,100 Hz the threshold of 10,240 bytes is about 58 ms, so with a 50 ms
    // timer roughly every second tick does the work. lastPlayCursor_ stays put meanwhile and the
    // movement adds up.
    if (movement < kMinMovement) return true;
    // Wiping has to come before Fill, which may write new sound into the very range just passed.
    if (!Silence(lastPlayCursor_, movement)) return false;
    bytesPlayed_ += movement;
    lastCursorTime_ = Now();
    lastPlayCursor_ = cursor;
    const int64_t size = bufferSize_;
    const int64_t queued = static_cast<int64_t>(BytesQueued());
    // At most a quarter of the ring per pass, which bounds the decoding done in one tick, and
    // never beyond nine tenths full. With a ring of 705,600 and 340,000 queued there is room for
    // 295,040, so 176,400 are asked for. The last term can be negative, hence the signed
    // arithmetic.
    const int64_t amount = std::min({size / 4, std::max<int64_t>(0, size * 9 / 10 - queued), size - queued - size / 10});
    if (amount > kMinRefill && Fill(static_cast<uint32_t>(amount)) == FillResult::kFailed) return false;
    // Not looping: over once the silence after the data has been played.
    return loop_ || bytesPlayed_ <= bytesWritten_;
}

void GLibPcmStream::ApplyVolume(int32_t volume) {
    (void)buffer_->SetVolume(CombineVolume(volume, device_->GetGlobalVolume()));  // best-effort
}

// One timer step: volume first, then refill, then a look at the stop request. Once it returns
// false the buffer is gone and further calls do nothing.
bool GLibPcmStream::Tick() {
    if (!active_) return false;
    if (!opened_ || !buffer_) {
        End();
        return false;
    }
    const uint32_t now = Now();
    // Unsigned subtraction stays right when the millisecond count wraps round.
    const uint32_t elapsed = now - fadeStart_;
    switch (fadeState_) {
        case kFadingIn:
            ApplyVolume(CombineVolume(volume_, FadeLevel(fadeInTime_, elapsed, kFadeFloor, 0)));
            if (elapsed > fadeInTime_) fadeState_ = kSteady;
            break;
        case kSteady:
            ApplyVolume(volume_);
            break;
        case kFadingOut:
            ApplyVolume(CombineVolume(volume_, FadeLevel(fadeOutTime_, elapsed, 0, kFadeFloor)));
            if (elapsed > fadeOutTime_) {
                End();
                return false;
            }
            break;
    }
    // When the data runs out the sound is cut without a fade, as only silence is left to play.
    if (!Refill()) {
        End();
        return false;
    }
    // stopRequested_ stays set through the whole fade-out, so the state test is needed to keep
    // fadeStart_ from being reset on every tick. Refills go on during the fade.
    if (stopRequested_ && fadeState_ != kFadingOut) {
        // Also during a fade-in the fade-out starts from the full stored volume.
        fadeStart_ = now;
        fadeState_ = kFadingOut;
    }
    platform::GetPlatform().GetClock().Yield();
    return true;
}

// May be called repeatedly; only the first call after a play stops the buffer. It can run inside
// the job's own step and therefore leaves job_ for the next PlayEx or Close to drop. The decoder
// stays open, so the stream can be played again.
void GLibPcmStream::End() {
    if (active_ && buffer_) {
        (void)buffer_->Stop();  // infallible
        buffer_.Release();
        DebugPrint(GetDebugSink(), kMsgStreamEnd, StreamTag());
    }
    active_ = false;
}

// Measures the sound at the play cursor and fills in only the parts that the caller's flags ask
// for. If the buffer is absent or cannot be locked, the level arrays keep what the caller had in
// them.
GResult GLibPcmStream::GetLevel(GLibPcmLevel* level) {
    if (!level || !decoder_ || !decoder_->GetFormat()) return kGFalse;
    const WaveFormat& format = *decoder_->GetFormat();
    const uint32_t channels = std::min<uint32_t>(format.channels, GLibPcmLevel::kMaxChannels);
    if (level->flags & GLibPcmLevel::kChannels) level->channels = static_cast<int32_t>(channels);
    const uint32_t bytesPerSample = format.bitsPerSample / 8;
    // Uses the format's real channel count, not the capped one, because frames are interleaved:
    // 100 frames of 16-bit stereo take 400 bytes.
    const uint32_t bytes = bytesPerSample * format.channels * kLevelFrames;
    uint32_t cursor = 0;
    void* first = nullptr;
    void* second = nullptr;
    uint32_t firstBytes = 0;
    uint32_t secondBytes = 0;
    if (buffer_ && bytesPerSample > 0 && GSucceeded(buffer_->GetCurrentPosition(&cursor)) &&
        GSucceeded(buffer_->Lock(cursor, bytes, &first, &firstBytes, &second, &secondBytes, 0))) {
        std::vector<uint8_t> window(bytes);
        // Near the end of the ring the lock comes back in two parts; joining them lets the
        // sampling below ignore the wrap.
        std::memcpy(window.data(), first, firstBytes);
        if (second) std::memcpy(window.data() + firstBytes, second, secondBytes);
        (void)buffer_->Unlock(first, 0, second, 0);  // infallible
        auto sample = [&](uint32_t frame, uint32_t channel) {
            // Frame 3, channel 1 in 16-bit stereo starts at byte (3 * 2 + 1) * 2 = 14.
            return SampleAt(&window[(frame * format.channels + channel) * bytesPerSample], bytesPerSample);
        };
        const bool current = level->flags & GLibPcmLevel::kCurrent;
        const bool averages = level->flags & GLibPcmLevel::kAverages;
        const bool peaks = level->flags & GLibPcmLevel::kPeaks;
        constexpr uint32_t kSpans[3] = {10, 50, 100};
        int32_t* averageOut[3] = {level->average10, level->average50, level->average100};
        int32_t* peakOut[3] = {level->peak10, level->peak50, level->peak100};
        for (uint32_t c = 0; c < GLibPcmLevel::kMaxChannels; ++c) {
            const bool present = c < channels;
            if (current) level->current[c] = present ? sample(0, c) : 0;
            for (int span = 0; span < 3; ++span) {
                int32_t sum = 0;
                int32_t peak = 0;
                // Averages and peaks use absolute values, so a peak can reach 32768. Channels that
                // the format lacks report 0.
                for (uint32_t i = 0; present && i < kSpans[span]; ++i) {
                    const int32_t magnitude = std::abs(sample(i, c));
                    sum += magnitude;
                    peak = std::max(peak, magnitude);
                }
                if (averages) averageOut[span][c] = sum / static_cast<int32_t>(kSpans[span]);
                if (peaks) peakOut[span][c] = peak;
            }
        }
    }
    if (level->flags & GLibPcmLevel::kPosition) {
        // 88,200 bytes played at 176,400 per second give 500 ms. The total grows on through loops,
        // so this is time played since Begin, not a place in the file.
        int32_t position = static_cast<int32_t>(double(bytesPlayed_) / double(format.avgBytesPerSec) * 1000.0);
        // bytesPlayed_ moves only when Refill does its work; the clock fills the gap since then.
        if (lastCursorTime_ != UINT32_MAX) position += static_cast<int32_t>(Now() - lastCursorTime_);
        level->position = position;
    }
    return kGOk;
}
