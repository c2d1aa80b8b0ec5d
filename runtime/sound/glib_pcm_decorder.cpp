/*
 * Delivers the samples of a WAVE stream as PCM. Open reads the format through a view and picks one
 * of two paths: PCM data is read straight from the view, while other formats go through a
 * registered codec, chunk by chunk, into a ring buffer that Read empties. Both paths share the
 * loop settings, whose start is counted in frames. Before a successful Open, and after Close, Read
 * gives 0 bytes.
 */
#include "runtime/sound/glib_pcm_decorder.h"

#include <algorithm>

#include "foundation/ig_stream_mng.h"
#include "runtime/sound/sound_codec_registry.h"

namespace {

// A PCM format the decoder passes through: every field that sizes or times the data is sane.
bool IsValidPcm(const WaveFormat& f) {
    // For 16-bit stereo the block must be 2 * 16 / 8 = 4 bytes. The checks also keep zero out of
    // later divisions by block size and byte rate.
    const bool bitsOk = f.bitsPerSample == 8 || f.bitsPerSample == 16 || f.bitsPerSample == 24 || f.bitsPerSample == 32;
    return bitsOk && f.channels >= 1 && f.channels <= 8 && f.blockAlign == f.channels * f.bitsPerSample / 8 &&
           f.samplesPerSec > 0 && f.avgBytesPerSec > 0;
}

}  // namespace

// Members are set only once the format is accepted, so a failed Open leaves the decoder closed.
// The result tells the paths apart: kGOk for data passed through, kGFalse for converted data.
GResult GLibPcmDecorder::Open(IGStream* stream) {
    (void)Close();  // infallible
    ref_ptr<GLibWavStream> view(new GLibWavStream);
    if (!view->Open(stream)) return kGFail;
    const WaveFormat& source = *view->GetFormat();
    if (source.formatTag == kWaveFormatPcm) {
        if (!IsValidPcm(source)) return kGFail;
        view->TrimToBlocks(source.blockAlign);
        view_ = view;
        plain_ = true;
        output_ = source;
        output_.extra.clear();
        return kGOk;
    }
    SoundCodecOpen open = SoundCodecRegistry::Get().Find(source.formatTag);
    std::unique_ptr<SoundCodecStream> codec = open ? open(*view) : nullptr;
    if (!codec) return kGFail;
    view_ = view;
    plain_ = false;
    output_ = codec->GetOutputFormat();
    chunk_.resize(codec->GetChunkBytes());
    // RefillRing adds a chunk only when the ring is empty, so two chunks of room always suffice.
    ring_ = std::make_unique<GLibRingBuffer>(2 * codec->GetChunkBytes());
    codec_ = std::move(codec);
    return kGFalse;
}

GResult GLibPcmDecorder::OpenPath(const char* path) {
    ref_ptr<IGStream> stream = OpenStream(path);
    if (!stream) return kGFail;
    return Open(stream.Get());
}

GResult GLibPcmDecorder::Close() {
    codec_.reset();  // it reads through the view: it goes first
    if (view_) view_->Close();
    view_.Release();
    ring_.reset();
    chunk_.clear();
    output_ = WaveFormat();
    // The loop settings are not reset and carry over to the next stream.
    plain_ = ended_ = failed_ = false;
    return kGOk;
}

// The label is looked up now, so call this after Open; without a stream or a label the loop starts
// at frame 0.
GResult GLibPcmDecorder::SetLoop(uint8_t loop) {
    std::optional<uint32_t> label = view_ ? view_->FindLabel("loop") : std::nullopt;
    return SetLoopEx(loop, label.value_or(0));
}

GResult GLibPcmDecorder::SetLoopEx(uint8_t loop, uint32_t loopStart) {
    loop_ = loop != 0;
    loopStart_ = loopStart;
    return kGOk;
}

GResult GLibPcmDecorder::Seek(uint32_t frame) {
    if (!view_) return kGOk;
    if (plain_) {
        // Frame 100 of 4-byte blocks is byte 400. The product is 64-bit so that a large frame
        // number is cut to the end of the data instead of wrapping.
        const uint64_t offset = uint64_t(frame) * output_.blockAlign;
        view_->Seek(static_cast<uint32_t>(std::min<uint64_t>(offset, view_->GetSize())));
    } else {
        // The ring still holds sound from the old position. A decoding error is not cleared here;
        // it lasts until Close.
        ring_->Clear();
        ended_ = false;
        codec_->SeekFrame(frame);
    }
    return kGOk;
}

// With 1000 frames a start of 999 is kept and 1000 becomes 0. A codec that reports a total of 0
// loops from frame 0.
uint64_t GLibPcmDecorder::LoopStartFrame() const {
    // A loop point at or past the end of the data would leave nothing to loop: loop the whole.
    const uint64_t total = plain_ ? view_->GetSize() / output_.blockAlign : codec_->GetTotalFrames();
    return loopStart_ < total ? loopStart_ : 0;
}

uint32_t GLibPcmDecorder::Read(void* buffer, uint32_t bytes) {
    if (!view_ || !buffer) return 0;
    auto* out = static_cast<uint8_t*>(buffer);
    return plain_ ? ReadPlain(out, bytes) : ReadConverted(out, bytes);
}

uint32_t GLibPcmDecorder::ReadPlain(uint8_t* out, uint32_t bytes) {
    uint32_t done = 0;
    bool rewound = false;  // set by a loop back, cleared by any byte read after it
    // With 60 bytes left and 100 wanted, a loop gives 60, seeks back and reads 40 more. Two ends
    // with no byte between them stop it.
    while (done < bytes) {
        const uint32_t got = view_->Read(out + done, bytes - done);
        done += got;
        if (got > 0) rewound = false;
        // A buffer filled exactly at the end does not rewind yet; the next Read does.
        if (done == bytes) break;
        // The data has ended.
        if (!loop_ || rewound) break;
        view_->Seek(static_cast<uint32_t>(LoopStartFrame() * output_.blockAlign));
        rewound = true;
    }
    return done;
}

bool GLibPcmDecorder::RefillRing() {
    if (failed_) return false;
    bool rewound = false;
    for (;;) {
        // The end is remembered between calls, so a loop switched on after it still resumes at the
        // loop start.
        if (ended_) {
            // A loop whose region gives nothing ends instead of rewinding forever.
            if (!loop_ || rewound) return false;
            codec_->SeekFrame(static_cast<uint32_t>(LoopStartFrame()));
            ended_ = false;
            rewound = true;
        }
        // Negative means an error, which ends all further refills; 0 means the end of the data;
        // otherwise it is the number of bytes decoded.
        const int32_t got = codec_->Decode(chunk_.data(), static_cast<uint32_t>(chunk_.size()));
        if (got < 0) {
            failed_ = true;
            return false;
        }
        if (got == 0) {
            ended_ = true;
            continue;
        }
        ring_->AddData(chunk_.data(), static_cast<uint32_t>(got));
        return true;
    }
}

uint32_t GLibPcmDecorder::ReadConverted(uint8_t* out, uint32_t bytes) {
    uint32_t done = 0;
    while (done < bytes) {
        if (ring_->GetStored() == 0 && !RefillRing()) break;
        // What the caller did not ask for stays in the ring for the next Read.
        done += ring_->ReadData(out + done, bytes - done);
    }
    return done;
}

// In milliseconds: 88200 frames at 44100 Hz give 2000. When the codec reports no total, the size
// of the source data and its average byte rate are used instead.
int32_t GLibPcmDecorder::GetLength() {
    if (!view_) return 0;
    const WaveFormat& source = *view_->GetFormat();
    if (!plain_ && codec_->GetTotalFrames() > 0)
        return static_cast<int32_t>(double(codec_->GetTotalFrames()) / output_.samplesPerSec * 1000.0);
    return static_cast<int32_t>(double(view_->GetSize()) / double(source.avgBytesPerSec) * 1000.0);
}

uint32_t GLibPcmDecorder::GetBufferSize(uint32_t seconds) {
    if (!view_) return 0;
    // Two seconds of 4-byte frames at 44100 Hz take 352800 bytes; a size beyond 32 bits gives 0.
    const uint64_t bytes = uint64_t(output_.blockAlign) * output_.samplesPerSec * seconds;
    return bytes > UINT32_MAX ? 0 : static_cast<uint32_t>(bytes);
}
