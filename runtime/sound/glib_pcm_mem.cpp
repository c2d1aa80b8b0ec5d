/*
 * Decodes a whole sound file into a growing byte vector, then copies it into one device buffer
 * that can be played again and again without the decoder. Load goes through Unload, the read loop,
 * CreateBuffer and FillBuffer in that order, and Duplicate reuses the last two on a second sound.
 * buffer_ tells whether anything is loaded: Play fails without it, while Stop and SetVolume still
 * succeed.
 */
#include "runtime/sound/glib_pcm_mem.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/error_report.h"
#include "foundation/ig_stream_mng.h"
#include "runtime/sound/sound_messages.h"
#include "runtime/sound/wave_format.h"

namespace {

constexpr uint32_t kBufferFlags = kSoundBufferGlobalFocus | kSoundBufferCtrlVolume | kSoundBufferStatic;
constexpr uint32_t kReadPiece = 10000;
// A file that decodes to more than a buffer may hold is refused, not allocated.
constexpr uint32_t kMaxDecodedBytes = 0x0FFFFFFF;

}  // namespace

// The device's registry has a plain pointer to this sound, so the entry must go before the object
// does.
GLibPcmMem::~GLibPcmMem() {
    (void)Unload();  // teardown
    device_->RemoveSound(this);
}

// Starts from the first byte each time and puts the stored volume and pan on the buffer again. A
// loop value of exactly 1 loops; any other plays once.
GResult GLibPcmMem::Play(uint8_t loop) {
    if (!buffer_) return kGFail;
    (void)SetVolume(volume_);  // best-effort
    (void)buffer_->SetPan(pan_);  // best-effort
    (void)buffer_->SetCurrentPosition(0);  // best-effort
    return buffer_->Play(loop == 1 ? kSoundPlayLooping : 0);
}

GResult GLibPcmMem::Stop() {
    if (buffer_) {
        (void)buffer_->Stop();  // infallible
        (void)buffer_->SetCurrentPosition(0);  // best-effort
    }
    return kGOk;
}

GResult GLibPcmMem::SetVolume(int32_t volume) {
    volume_ = volume;
    if (buffer_) (void)buffer_->SetVolume(CombineVolume(volume, device_->GetGlobalVolume()));  // best-effort
    return kGOk;
}

uint8_t GLibPcmMem::IsPlaying() {
    uint32_t status = 0;
    return buffer_ && GSucceeded(buffer_->GetStatus(&status)) && (status & kSoundStatusPlaying);
}

GResult GLibPcmMem::Load(IGStream* stream, IGPcmDecoder* decoder) {
    (void)Unload();  // infallible
    ref_ptr<IGPcmDecoder> made(decoder);
    if (!made && GFailed(CreateInstance(kClassGLibPcmDecorder, made))) return kGFail;
    const GResult opened = made->Open(stream);
    if (GFailed(opened)) {
        DebugPrint(GetDebugSink(), kMsgPcmOpenFailed, static_cast<uint32_t>(opened));
        return kGFail;
    }
    std::vector<uint8_t> decoded;
    for (;;) {
        const size_t at = decoded.size();
        // Checked before the vector grows and counting a full piece, so decoding is refused
        // slightly below the limit rather than above it.
        if (at + kReadPiece > kMaxDecodedBytes) return kGFail;
        decoded.resize(at + kReadPiece);
        const uint32_t got = made->Read(decoded.data() + at, kReadPiece);
        decoded.resize(at + got);
        // A short read does not end the loop, only an empty one: 25,000 bytes may come as 10,000,
        // 10,000 and 5,000, followed by a read of 0.
        if (got == 0) break;
    }
    const WaveFormat* format = made->GetFormat();
    if (!format) return kGFail;
    const uint32_t size = static_cast<uint32_t>(decoded.size());
    const GResult created = CreateBuffer(*format, size);
    if (GFailed(created)) {
        DebugPrint(GetDebugSink(), kMsgMemBufferFailed, static_cast<uint32_t>(created), static_cast<int>(size));
        return kGFail;
    }
    return FillBuffer(decoded.data(), size) ? kGOk : kGFail;
}

GResult GLibPcmMem::LoadPath(const char* path, IGPcmDecoder* decoder) {
    ref_ptr<IGStream> stream = OpenStream(path);
    if (!stream) return kGFail;
    return Load(stream.Get(), decoder);
}

// The volume goes back to 0, which is full level. Load passes through here first, so a volume
// meant for the new sound has to be set after Load.
GResult GLibPcmMem::Unload() {
    size_ = 0;
    volume_ = 0;
    buffer_.Release();
    return kGOk;
}

GResult GLibPcmMem::CreateBuffer(const WaveFormat& format, uint32_t size) {
    SoundBufferDesc desc{kBufferFlags, size, format};
    const GResult made = device_->CreateSoundBuffer(desc, buffer_);
    if (GFailed(made)) {
        buffer_.Release();
        return made;
    }
    size_ = size;
    DebugPrint(GetDebugSink(), kMsgBufferMade, static_cast<int>(size));
    return kGOk;
}

bool GLibPcmMem::FillBuffer(const uint8_t* bytes, uint32_t size) {
    void* data = nullptr;
    uint32_t length = 0;
    if (GFailed(buffer_->Lock(0, 0, &data, &length, nullptr, nullptr, kSoundLockEntireBuffer))) {
        (void)Unload();  // teardown
        return false;
    }
    // The locked range decides how much fits: 1,000 bytes into a range of 1,024 leave 24 bytes of
    // silence, and a shorter range cuts the data.
    const uint32_t copied = std::min(size, length);
    std::memcpy(data, bytes, copied);
    std::memset(static_cast<uint8_t*>(data) + copied, SilenceByteFor(buffer_->GetFormat().bitsPerSample),
                length - copied);
    if (GFailed(buffer_->Unlock(data, length, nullptr, 0))) {
        (void)Unload();  // teardown
        ReportError("Unlock");
        return false;
    }
    return true;
}

// The copy is made through the device so that it is registered like any other sound. It takes over
// format and bytes, not the stored volume or pan. On failure it dies with made, and out stays
// untouched.
GResult GLibPcmMem::Duplicate(ref_ptr<IGPcmMem>& out) {
    if (!buffer_) return kGFail;
    ref_ptr<IGPcmMem> made;
    if (GFailed(device_->CreatePcmMem(made))) return kGFail;
    // Without an output the device hands out a null sound, which this cast turns away.
    auto* copy = dynamic_cast<GLibPcmMem*>(made.Get());
    if (!copy) return kGFail;
    const GResult created = copy->CreateBuffer(buffer_->GetFormat(), size_);
    if (GFailed(created)) {
        DebugPrint(GetDebugSink(), kMsgCopyBufferFailed, static_cast<uint32_t>(created));
        return kGFail;
    }
    void* data = nullptr;
    uint32_t length = 0;
    // A copy that could not get its bytes would be a silent sound reported as made.
    if (GFailed(buffer_->Lock(0, 0, &data, &length, nullptr, nullptr, kSoundLockEntireBuffer))) return kGFail;
    const bool copied = copy->FillBuffer(static_cast<const uint8_t*>(data), length);
    (void)buffer_->Unlock(data, 0, nullptr, 0);  // infallible
    if (!copied) return kGFail;
    out = made;
    return kGOk;
}
