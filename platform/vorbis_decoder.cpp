/*
 * Decodes Ogg Vorbis through libvorbisfile, which pulls its compressed bytes from a VorbisSource
 * by way of three C callbacks. Open rewinds the source, lets the library read the headers, checks
 * the shape of the stream and only then builds a decoder. Read and SeekFrame afterwards work on
 * that one library state, so they share a single position, and the source's own position moves
 * with them.
 */
#include "platform/vorbis_decoder.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>

namespace platform {

struct VorbisDecoder::State {
    OggVorbis_File file{};
    bool open = false;
    // ov_clear runs only once the open has succeeded; the flag keeps it away from a file that was
    // never set up.
    ~State() {
        if (open) ov_clear(&file);
    }
};

namespace {

// Follows fread: the result counts items, not bytes. A size of 0 is turned away before the
// division, and a request over 32 bits because the source takes a uint32_t count.
size_t ReadSource(void* buffer, size_t size, size_t count, void* source) {
    const size_t bytes = size * count;
    if (size == 0 || bytes > UINT32_MAX) return 0;
    return static_cast<VorbisSource*>(source)->Read(buffer, static_cast<uint32_t>(bytes)) / size;
}

// Follows fseek, with 0 for success. The sum is made in 64 bits so that a negative target shows up
// before the cast: with a size of 1000, SEEK_END and -10 give 990. The end itself is a valid
// target, which the library needs to measure the stream.
int SeekSource(void* source, ogg_int64_t offset, int whence) {
    auto* s = static_cast<VorbisSource*>(source);
    int64_t base = 0;
    if (whence == SEEK_CUR) base = s->Tell();
    else if (whence == SEEK_END) base = s->Size();
    const int64_t target = base + offset;
    if (target < 0 || target > int64_t(s->Size())) return -1;
    return s->Seek(static_cast<uint32_t>(target)) ? 0 : -1;
}

long TellSource(void* source) { return static_cast<long>(static_cast<VorbisSource*>(source)->Tell()); }

}  // namespace

VorbisDecoder::VorbisDecoder(std::unique_ptr<State> state) : state_(std::move(state)) {}
VorbisDecoder::~VorbisDecoder() = default;

std::unique_ptr<VorbisDecoder> VorbisDecoder::Open(VorbisSource& source) {
    auto state = std::make_unique<State>();
    // The close callback is null because the source is borrowed: ov_clear must leave it to the
    // caller.
    const ov_callbacks callbacks{&ReadSource, &SeekSource, nullptr, &TellSource};
    if (!source.Seek(0) || ov_open_callbacks(&source, &state->file, nullptr, 0, callbacks) != 0) return nullptr;
    // From here on every early return clears the library state through State's destructor.
    state->open = true;
    const vorbis_info* info = ov_info(&state->file, -1);
    // Chained streams whose links change shape would turn into noise: accept one shape only.
    for (int link = 0; info && link < ov_streams(&state->file); ++link) {
        const vorbis_info* other = ov_info(&state->file, link);
        if (!other || other->channels != info->channels || other->rate != info->rate) return nullptr;
    }
    if (!info || info->channels < 1 || info->channels > 8 || info->rate <= 0) return nullptr;
    const ogg_int64_t total = ov_pcm_total(&state->file, -1);
    // Moving the pointer leaves the State where it is, so info, which points into the library's
    // data, stays valid below.
    std::unique_ptr<VorbisDecoder> decoder(new VorbisDecoder(std::move(state)));
    decoder->channels_ = static_cast<uint16_t>(info->channels);
    decoder->rate_ = static_cast<uint32_t>(info->rate);
    // The library reports a failure as a negative number, which is kept as 0 frames.
    decoder->totalFrames_ = total > 0 ? static_cast<uint64_t>(total) : 0;
    return decoder;
}

int32_t VorbisDecoder::Read(uint8_t* out, uint32_t count) {
    const uint32_t frameBytes = channels_ * 2u;
    // Cuts the request to whole frames: in stereo a frame is 4 bytes, so 10 becomes 8. Anything
    // below one frame becomes 0 and returns 0.
    count -= count % frameBytes;
    uint32_t done = 0;
    while (done < count) {
        int section = 0;
        // One call may deliver far less than was asked, hence the loop. The arguments 0, 2, 1 ask
        // for little-endian, 16-bit, signed samples.
        const long got = ov_read(&state_->file, reinterpret_cast<char*>(out + done), static_cast<int>(count - done),
                                 0, 2, 1, &section);
        if (got == OV_HOLE) continue;  // a gap in the data: decoding resumes after it
        // Bytes decoded before the error are still handed over; -1 is returned only when there are
        // none.
        if (got < 0) return done ? static_cast<int32_t>(done) : -1;
        if (got == 0) break;
        done += static_cast<uint32_t>(got);
    }
    return static_cast<int32_t>(done);
}

bool VorbisDecoder::SeekFrame(uint64_t frame) {
    // A frame past the end is moved to the end instead of failing.
    if (frame > totalFrames_) frame = totalFrames_;
    return ov_pcm_seek(&state_->file, static_cast<ogg_int64_t>(frame)) == 0;
}

}  // namespace platform
