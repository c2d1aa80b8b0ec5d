#pragma once
#include <memory>

#include "runtime/sound/sound_codec.h"

// Vorbis inside WAVE (format tag 0x674F): the data chunk is an Ogg Vorbis stream, decoded
// to 16-bit PCM through the platform's Vorbis decoder.
std::unique_ptr<SoundCodecStream> OpenVorbisCodec(GLibWavStream& view);
