#pragma once
#include <cstdint>
#include <map>

#include "runtime/sound/sound_codec.h"

// The codecs by WAVE format tag, in place of a system codec manager. PCM needs none: the
// decoder passes it through. Built in:
// - 0x0011 IMA ADPCM, decoded by our own code;
// - 0x674F Vorbis inside WAVE: the "fmt " chunk gives the tag, the channels, the rate and
//   a nominal byte rate (not 0); the data chunk holds one complete Ogg Vorbis stream,
//   decoded with libvorbisfile. Channels and rate of the output come from the stream.
class SoundCodecRegistry {
public:
    static SoundCodecRegistry& Get();

    // Replaces any codec registered under the tag; null removes it.
    void Register(uint16_t formatTag, SoundCodecOpen open);
    // Null when no codec converts the tag.
    SoundCodecOpen Find(uint16_t formatTag) const;

private:
    SoundCodecRegistry();
    std::map<uint16_t, SoundCodecOpen> codecs_;
};
