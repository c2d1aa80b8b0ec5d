/*
 * Presents one mixer voice as a buffer that can be locked, played and adjusted. The constructor
 * builds the voice from the description and adds it to the mixer, and the destructor removes it.
 * The voice is shared with the mixer, so the methods here touch it under the mixer's mutex, while
 * volume, pan and the lock's bookkeeping stay in the buffer itself. Sample data is changed by
 * Lock, which copies a range into staging memory, and then Unlock, which copies the written bytes
 * back.
 */
#include "runtime/sound/glib_sound_buffer.h"

#include <cstring>
#include <mutex>

#include "runtime/sound/sound_mixer.h"
#include "runtime/sound/wave_format.h"

namespace {
constexpr uint32_t kMinFrequency = 100;
constexpr uint32_t kMaxFrequency = 200000;
}  // namespace

GLibSoundBuffer::GLibSoundBuffer(std::shared_ptr<SoundMixer> mixer, const SoundBufferDesc& desc)
    : mixer_(std::move(mixer)), voice_(std::make_shared<MixerVoice>()), format_(desc.format), flags_(desc.flags),
      bytes_(desc.bytes) {
    // The silent byte depends on the sample width: 8-bit PCM is unsigned and rests at 128, 16-bit
    // PCM at 0.
    voice_->data.assign(bytes_, SilenceByteFor(format_.bitsPerSample));
    voice_->channels = format_.channels;
    voice_->bits = format_.bitsPerSample;
    voice_->frameBytes = format_.blockAlign;
    // Rounds down, so a trailing partial frame is not counted: 10 bytes of 4-byte frames make 2
    // frames. The block size must not be 0.
    voice_->frames = bytes_ / format_.blockAlign;
    voice_->frequency = format_.samplesPerSec;
    voice_->zeroPlayed = (flags_ & kSoundBufferZeroPlayed) != 0;
    // Added last, because the mixer may use the voice from here on and needs its fields filled in.
    mixer_->AddVoice(voice_);
}

GLibSoundBuffer::~GLibSoundBuffer() { mixer_->RemoveVoice(voice_.get()); }

GResult GLibSoundBuffer::Lock(uint32_t offset, uint32_t bytes, void** first, uint32_t* firstBytes, void** second,
                              uint32_t* secondBytes, uint32_t flags) {
    // There is a single staging area, so a second Lock is refused until Unlock succeeds.
    if (!first || !firstBytes || locked_) return kGSoundInvalidCall;
    if (flags & kSoundLockEntireBuffer) {
        offset = 0;
        bytes = bytes_;
    }
    if (bytes == 0 || bytes > bytes_ || offset >= bytes_) return kGSoundInvalidParam;
    // In a 100-byte buffer, 50 bytes from offset 80 split into a head of 20 and a tail of 30 that
    // starts at 0.
    const uint32_t head = bytes < bytes_ - offset ? bytes : bytes_ - offset;
    const uint32_t tail = bytes - head;
    // A range that wraps needs somewhere to return its second piece; one that does not wrap may
    // pass null for both.
    if (tail > 0 && (!second || !secondBytes)) return kGSoundInvalidParam;
    staging_.resize(bytes);
    {
        // The mutex is held for the copy alone, so the mixer is not kept waiting while the caller
        // fills the range.
        std::lock_guard lock(mixer_->GetMutex());
        std::memcpy(staging_.data(), voice_->data.data() + offset, head);
        std::memcpy(staging_.data() + head, voice_->data.data(), tail);
    }
    locked_ = true;
    lockOffset_ = offset;
    lockFirst_ = head;
    *first = staging_.data();
    *firstBytes = head;
    if (second) *second = tail ? staging_.data() + head : nullptr;
    if (secondBytes) *secondBytes = tail;
    return kGOk;
}

GResult GLibSoundBuffer::Unlock(void* first, uint32_t firstWritten, void* second, uint32_t secondWritten) {
    // The pointer has to be the one Lock handed out. A refused Unlock leaves the lock open, so the
    // caller can try again with correct arguments.
    if (!locked_ || first != staging_.data()) return kGSoundInvalidCall;
    const uint32_t tail = static_cast<uint32_t>(staging_.size()) - lockFirst_;
    if (firstWritten > lockFirst_ || secondWritten > tail || (secondWritten && second != staging_.data() + lockFirst_))
        return kGSoundInvalidParam;
    {
        std::lock_guard lock(mixer_->GetMutex());
        // Bytes beyond the reported counts are not copied back, so edits to them are lost.
        std::memcpy(voice_->data.data() + lockOffset_, staging_.data(), firstWritten);
        std::memcpy(voice_->data.data(), staging_.data() + lockFirst_, secondWritten);
    }
    locked_ = false;
    return kGOk;
}

GResult GLibSoundBuffer::Play(uint32_t flags) {
    std::lock_guard lock(mixer_->GetMutex());
    // Neither Play nor Stop moves the cursor; starting again from the top takes
    // SetCurrentPosition(0).
    voice_->playing = true;
    voice_->looping = (flags & kSoundPlayLooping) != 0;
    return kGOk;
}

GResult GLibSoundBuffer::Stop() {
    std::lock_guard lock(mixer_->GetMutex());
    voice_->playing = false;
    return kGOk;
}

GResult GLibSoundBuffer::GetCurrentPosition(uint32_t* play) {
    if (!play) return kGSoundInvalidParam;
    std::lock_guard lock(mixer_->GetMutex());
    *play = voice_->frame * voice_->frameBytes;
    return kGOk;
}

GResult GLibSoundBuffer::SetCurrentPosition(uint32_t position) {
    if (position >= bytes_) return kGSoundInvalidParam;
    std::lock_guard lock(mixer_->GetMutex());
    // Rounds down to a whole frame: position 10 with 4-byte frames becomes frame 2, which reads
    // back as 8. Clearing the fraction makes playback begin exactly on that frame.
    voice_->frame = position / voice_->frameBytes;
    voice_->fraction = 0;
    return kGOk;
}

GResult GLibSoundBuffer::GetStatus(uint32_t* status) {
    if (!status) return kGSoundInvalidParam;
    std::lock_guard lock(mixer_->GetMutex());
    *status = voice_->playing ? kSoundStatusPlaying | (voice_->looping ? kSoundStatusLooping : 0) : 0;
    return kGOk;
}

GResult GLibSoundBuffer::SetVolume(int32_t volume) {
    if (!(flags_ & kSoundBufferCtrlVolume)) return kGSoundControlUnavailable;
    // Combined volumes may stray past the ends of the scale: they mean full or silent.
    volume_ = volume < kVolumeSilent ? kVolumeSilent : (volume > 0 ? 0 : volume);
    ApplyGains();
    return kGOk;
}

GResult GLibSoundBuffer::GetVolume(int32_t* volume) {
    if (!volume) return kGSoundInvalidParam;
    if (!(flags_ & kSoundBufferCtrlVolume)) return kGSoundControlUnavailable;
    *volume = volume_;
    return kGOk;
}

GResult GLibSoundBuffer::SetPan(int32_t pan) {
    if (!(flags_ & kSoundBufferCtrlPan)) return kGSoundControlUnavailable;
    // A pan outside the range is refused, unlike a volume, which is clamped.
    if (pan < -10000 || pan > 10000) return kGSoundInvalidParam;
    pan_ = pan;
    ApplyGains();
    return kGOk;
}

GResult GLibSoundBuffer::SetFrequency(uint32_t hertz) {
    if (!(flags_ & kSoundBufferCtrlFrequency)) return kGSoundControlUnavailable;
    // Replaced before the range check, which would otherwise refuse 0.
    if (hertz == 0) hertz = format_.samplesPerSec;
    if (hertz < kMinFrequency || hertz > kMaxFrequency) return kGSoundInvalidParam;
    std::lock_guard lock(mixer_->GetMutex());
    voice_->frequency = hertz;
    return kGOk;
}

GResult GLibSoundBuffer::GetFrequency(uint32_t* hertz) {
    if (!hertz) return kGSoundInvalidParam;
    std::lock_guard lock(mixer_->GetMutex());
    *hertz = voice_->frequency;
    return kGOk;
}

void GLibSoundBuffer::ApplyGains() {
    float left;
    float right;
    // Both gains depend on volume and pan together, so either setter recomputes the pair. They are
    // stored under one lock, so the mixer cannot pair a new left gain with an old right one.
    PanGains(volume_, pan_, left, right);
    std::lock_guard lock(mixer_->GetMutex());
    voice_->gainLeft = left;
    voice_->gainRight = right;
}
